// A vehicle's data and purchases on the command line:
//   tripdesk journal vehicle --vehicle L [--vin V] [--make M] [--model X] [--reason TEXT]
//   tripdesk journal purchase add --vehicle L --date D --kind fuel|electricity|service|other --quantity Q
//       --unit l|kWh|ks --net AMOUNT --vat AMOUNT --text TEXT
//   tripdesk journal purchase correct --vehicle L --number N [the same options] --reason TEXT
//   tripdesk journal purchase list --vehicle L --from D --to D [--json]
// Each change is a ledger entry; a change of a value already given is a
// correction and needs --reason (status 1 without one, nothing written). A
// purchase of a quantity or price out of its range is refused the same way.
#include <algorithm>
#include <charconv>
#include <cstdio>

#include "cli/cli_json.h"
#include "cli/cli_ledger_commands.h"
#include "cli/cli_selection.h"
#include "cli/cli_settings.h"
#include "cli/cli_store.h"
#include "common/c_format.h"
#include "journal/journal_purchases.h"
#include "store/km_text.h"
#include "store/purchase_check.h"
#include "store/purchases.h"
#include "store/vehicle_data.h"

namespace tripdesk::cli {

namespace {

// Converts the CLI date into a CalendarDate field by field.
CalendarDate calendar_date(const CliDate& d) {
    return CalendarDate{std::chrono::year(d.year), std::chrono::month(static_cast<unsigned>(d.month)),
                        std::chrono::day(static_cast<unsigned>(d.day))};
}

// take_option yields an empty string both when the option is absent and when its value is empty,
// and either case is reported as a missing option.
std::string required(std::vector<std::string>& args, const char* option, const char* command) {
    const std::string value = take_option(args, option);
    if (value.empty()) throw UsageError{std::string(command) + " needs " + option};
    return value;
}

// The number as typed; whether it suits a purchase is store::check_purchase's to say.
double amount(const std::string& text, const char* option) {
    // There is no range or finiteness check here, unlike the places command. Trailing characters
    // are refused, so "12,5" fails at the comma and a decimal point is needed.
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) throw UsageError{std::string(option) + " needs a number"};
    return value;
}

void no_more(const std::vector<std::string>& args) {
    if (!args.empty()) throw UsageError{"unexpected argument " + args.front()};
}

// A change the store refused (no reason for a correction, a purchase out of range): nothing was written.
int refused(const std::runtime_error& e) {
    // Prints the store's message on stderr and returns status 1.
    std::fprintf(stderr, "%s\n", e.what());
    return kFailed;
}

// reason_required is set, so the store rejects a change that counts as a correction when --reason
// was omitted and the reason is empty.
store::EditNote command_note(const std::string& reason) {
    store::EditNote note;
    note.reason = reason;
    note.reason_required = true;
    return note;
}

// The options of a purchase that are given, applied over `p`.
void take_purchase_options(std::vector<std::string>& args, store::Purchase& p) {
    // Only the options that are given overwrite fields of p. This lets correct start from the
    // stored purchase and change just what was typed.
    if (const std::string d = take_option(args, "--date"); !d.empty()) p.date = calendar_date(parse_cli_date(d, "--date"));
    if (const std::string k = take_option(args, "--kind"); !k.empty()) {
        const auto kind = store::parse_purchase_kind(k);
        if (!kind) throw UsageError{"--kind is fuel, electricity, service or other"};
        p.kind = *kind;
    }
    if (const std::string q = take_option(args, "--quantity"); !q.empty()) p.quantity = amount(q, "--quantity");
    if (const std::string u = take_option(args, "--unit"); !u.empty()) {
        // The unit must be exactly one of these three spellings, case included.
        if (u != "l" && u != "kWh" && u != "ks") throw UsageError{"--unit is l, kWh or ks"};
        p.unit = u;
    }
    if (const std::string n = take_option(args, "--net"); !n.empty()) p.net = amount(n, "--net");
    if (const std::string v = take_option(args, "--vat"); !v.empty()) p.vat = amount(v, "--vat");
    // --text is detected by its presence rather than by a non-empty value, so an explicit empty
    // --text can clear the text, which the other options cannot do.
    if (std::find(args.begin(), args.end(), "--text") != args.end()) p.text = take_option(args, "--text");
}

// Numbers go through store::km_text rather than json_number; "corrections" is the count of the
// purchase's corrections, not their content.
std::string purchase_json(const store::PurchaseHistory& h) {
    const store::Purchase& p = h.purchase;
    return "{\"number\":" + std::to_string(p.number) + ",\"date\":" + json_string(iso_date(p.date)) +
           ",\"kind\":" + json_string(store::purchase_kind_name(p.kind)) + ",\"quantity\":" + store::km_text(p.quantity) +
           ",\"unit\":" + json_string(p.unit) + ",\"net\":" + store::km_text(p.net) +
           ",\"vat\":" + store::km_text(p.vat) + ",\"text\":" + json_string(p.text) +
           ",\"corrections\":" + std::to_string(h.corrections.size()) + "}";
}

int run_purchase_add(const GlobalOptions& global, std::vector<std::string> args) {
    const char* command = "journal purchase add";
    const std::string vehicle = required(args, "--vehicle", command);
    // Checks that each option token is present before parsing any of them, so the first missing
    // option is named in the usage error.
    for (const char* option : {"--date", "--kind", "--quantity", "--unit", "--net", "--vat", "--text"})
        if (std::find(args.begin(), args.end(), option) == args.end())
            throw UsageError{std::string(command) + " needs " + option};
    store::Purchase p;
    take_purchase_options(args, p);
    no_more(args);
    const CommandSettings settings = load_command_settings(global);
    store::Store store = open_store(settings);
    if (!store.saves()) return kFailed;
    store::Purchase stored;
    try {
        // The author is stamped as Author::now(). A purchase the store refuses comes back as
        // PurchaseRefused and ends with status 1.
        stored = store::add_purchase(store.db(), vehicle, p, store::Author::now());
    } catch (const store::PurchaseRefused& e) {
        return refused(e);
    }
    std::printf("%s\n", c_format("Nákup č. %lld uložený", static_cast<long long>(stored.number)).c_str());
    return kOk;
}

int run_purchase_correct(const GlobalOptions& global, std::vector<std::string> args) {
    const char* command = "journal purchase correct";
    const std::string vehicle = required(args, "--vehicle", command);
    const std::string number_text = required(args, "--number", command);
    const std::string reason = take_option(args, "--reason");
    int64_t number = 0;
    // The number must be a whole int64 of at least 1, so "0", "-3" and "5a" are all refused before
    // the store is opened.
    const auto [end, error] = std::from_chars(number_text.data(), number_text.data() + number_text.size(), number);
    if (error != std::errc() || end != number_text.data() + number_text.size() || number < 1)
        throw UsageError{"--number needs a purchase number from 1"};
    // The remaining options are held back because they can only be applied once the stored
    // purchase is found.
    std::vector<std::string> options = std::move(args);
    const CommandSettings settings = load_command_settings(global);
    store::Store store = open_store(settings);
    if (!store.saves()) return kFailed;
    // Fetches the vehicle's purchases over the widest date range and searches them by number,
    // since this command has no date to narrow the search.
    const auto all = store::purchases(store.db(), vehicle, CalendarDate{std::chrono::year(1), std::chrono::January,
                                                                        std::chrono::day(1)},
                                      CalendarDate{std::chrono::year(9999), std::chrono::December, std::chrono::day(31)});
    for (const store::PurchaseHistory& h : all) {
        if (h.purchase.number != number) continue;
        // The copy of the stored purchase is the base, so every field without an option keeps its
        // current value.
        store::Purchase p = h.purchase;
        take_purchase_options(options, p);
        no_more(options);
        try {
            // A missing reason and an out-of-range purchase both end in status 1 with the store's
            // message; success prints nothing.
            store::correct_purchase(store.db(), vehicle, p, command_note(reason));
        } catch (const store::ReasonMissing& e) {
            return refused(e);
        } catch (const store::PurchaseRefused& e) {
            return refused(e);
        }
        return kOk;
    }
    std::fprintf(stderr, "%s\n", c_format("Nákup č. %lld neexistuje !!!", static_cast<long long>(number)).c_str());
    return kFailed;
}

int run_purchase_list(const GlobalOptions& global, std::vector<std::string> args) {
    const char* command = "journal purchase list";
    const std::string vehicle = required(args, "--vehicle", command);
    const CalendarDate from = calendar_date(parse_cli_date(required(args, "--from", command), "--from"));
    const CalendarDate to = calendar_date(parse_cli_date(required(args, "--to", command), "--to"));
    const bool json = take_flag(args, "--json");
    no_more(args);
    const CommandSettings settings = load_command_settings(global);
    store::Store store = open_store(settings);
    if (content_unknown(store, settings)) return kFailed;
    const auto found = store::purchases(store.db(), vehicle, from, to);
    if (json) {
        std::string out = "[";
        for (size_t i = 0; i < found.size(); ++i) out += (i > 0 ? "," : "") + purchase_json(found[i]);
        std::fputs((out + "]\n").c_str(), stdout);
        return kOk;
    }
    // Sums the net and VAT of the listed purchases for a total line with two decimals. For
    // example, purchases with net 40 and 12.5 give "bez DPH 52.50".
    double net = 0.0, vat = 0.0;
    for (const store::PurchaseHistory& h : found) {
        std::string line = c_format("%lld | %s | ", static_cast<long long>(h.purchase.number),
                                    iso_date(h.purchase.date).c_str()) +
                           journal::purchase_summary(h.purchase);
        // The corrections cell is appended only when the purchase has one.
        if (const std::string c = journal::purchase_corrections_cell(h); !c.empty()) line += " | " + c;
        std::printf("%s\n", line.c_str());
        net += h.purchase.net;
        vat += h.purchase.vat;
    }
    std::printf("%s\n", c_format("Spolu: bez DPH %.2f, DPH %.2f", net, vat).c_str());
    return kOk;
}

}  // namespace

int run_journal_vehicle(const GlobalOptions& global, std::vector<std::string> args) {
    const std::string vehicle = required(args, "--vehicle", "journal vehicle");
    const std::string reason = take_option(args, "--reason");
    std::vector<std::pair<std::string_view, std::string>> changes;
    for (const auto& [option, field] : {std::pair{"--vin", store::ledger_field::vin},
                                        std::pair{"--make", store::ledger_field::make},
                                        std::pair{"--model", store::ledger_field::model}}) {
        // A field is changed only if its option token appears, so an explicit empty value is
        // passed on. The changes run in the order VIN, make, model.
        if (std::find(args.begin(), args.end(), option) != args.end()) changes.emplace_back(field, take_option(args, option));
    }
    no_more(args);
    const CommandSettings settings = load_command_settings(global);
    store::Store store = open_store(settings);
    if (content_unknown(store, settings)) return kFailed;
    // Saving is required only when there is something to change, so a plain query still works when
    // the store does not save.
    if (!changes.empty() && !store.saves()) return kFailed;
    try {
        for (const auto& [field, value] : changes)
            store::set_vehicle_field(store.db(), vehicle, field, value, command_note(reason));
    } catch (const store::ReasonMissing& e) {
        return refused(e);
    }
    // Reads the data back after the changes, so the printout shows the stored values.
    const store::VehicleData data = store::vehicle_data(store.db(), vehicle);
    std::printf("VIN: %s\nZnačka: %s\nModel: %s\n", data.vin.c_str(), data.make.c_str(), data.model.c_str());
    return kOk;
}

// Dispatches on the first argument in the same way as the place verbs.
int run_journal_purchase(const GlobalOptions& global, std::vector<std::string> args) {
    if (args.empty()) throw UsageError{"journal purchase needs add, correct or list"};
    const std::string verb = args.front();
    std::vector<std::string> rest(args.begin() + 1, args.end());
    if (verb == "add") return run_purchase_add(global, std::move(rest));
    if (verb == "correct") return run_purchase_correct(global, std::move(rest));
    if (verb == "list") return run_purchase_list(global, std::move(rest));
    throw UsageError{"journal purchase needs add, correct or list"};
}

}  // namespace tripdesk::cli
