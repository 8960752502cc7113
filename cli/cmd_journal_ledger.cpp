// The journal's ledger on the command line:
//   tripdesk journal verify CARD [--from D --to D] [--label L]
//   tripdesk journal history CARD --from D --to D [--json] [--label L]
// verify recomputes the whole hash chain and hashes again the day files of
// the vehicle's trips (of the period, or all); status 1 names the first
// fault. history lists every entry of the vehicle dated in the period.
#include <cstdio>

#include "app/image_info.h"
#include "cli/cli_json.h"
#include "cli/cli_ledger_commands.h"
#include "cli/cli_selection.h"
#include "cli/cli_settings.h"
#include "cli/cli_store.h"
#include "journal/journal_setup.h"
#include "journal/journal_verify.h"
#include "store/vehicle_key.h"
#include "common/paths.h"

namespace tripdesk::cli {

namespace {

CalendarDate calendar_date(const CliDate& d) {
    return CalendarDate{std::chrono::year(d.year), std::chrono::month(static_cast<unsigned>(d.month)),
                        std::chrono::day(static_cast<unsigned>(d.day))};
}

// CARD's folder and its vehicle label (--label, else the card's own).
struct CardArgs {
    std::string folder;
    std::string vehicle;
};

CardArgs take_card(std::vector<std::string>& args, const char* command) {
    const std::string label = take_option(args, "--label");
    if (args.size() != 1) throw UsageError{std::string(command) + " needs one CARD"};
    CardArgs card;
    card.folder = with_trailing_slash(args.front());
    require_card(card.folder);
    card.vehicle = label.empty() ? app::card_vehicle_label(card.folder) : label;
    return card;
}

std::optional<CalendarDate> take_date(std::vector<std::string>& args, const char* name) {
    const std::string text = take_option(args, name);
    if (text.empty()) return std::nullopt;
    return calendar_date(parse_cli_date(text, name));
}

// One line of an entry's text: its line breaks as "; ".
std::string one_line(std::string text) {
    for (size_t at = 0; (at = text.find('\n', at)) != std::string::npos;) text.replace(at, 1, "; ");
    return text;
}

std::string history_json(const std::vector<store::LedgerEntry>& entries) {
    std::string out = "[";
    for (size_t i = 0; i < entries.size(); ++i) {
        const store::LedgerEntry& e = entries[i];
        if (i > 0) out += ',';
        out += "{\"time\":" + json_string(e.time) + ",\"user\":" + json_string(e.user) +
               ",\"vehicle\":" + json_string(e.vehicle) + ",\"date\":" + json_string(e.date) +
               ",\"record\":" + std::to_string(e.record) + ",\"field\":" + json_string(e.field) +
               ",\"old\":" + json_string(e.old_value) + ",\"new\":" + json_string(e.new_value) +
               ",\"reason\":" + json_string(e.reason) + ",\"kind\":" + json_string(store::kind_name(e.kind)) + "}";
    }
    return out + "]\n";
}

}  // namespace

int run_journal_verify(const GlobalOptions& global, std::vector<std::string> args) {
    const std::optional<CalendarDate> from = take_date(args, "--from");
    const std::optional<CalendarDate> to = take_date(args, "--to");
    if (from.has_value() != to.has_value()) throw UsageError{"journal verify needs both --from and --to, or neither"};
    const CardArgs card = take_card(args, "journal verify");
    const CommandSettings settings = load_command_settings(global);
    store::Store store = open_store(settings);
    if (content_unknown(store, settings)) return kFailed;
    const journal::JournalSeal seal = journal::verify_journal(store.db(), store::vehicle_key(card.vehicle), card.folder,
                                                              journal::card_days(card.folder), from, to);
    std::fprintf(seal.intact() ? stdout : stderr, "%s\n", journal::seal_text(seal).c_str());
    return seal.intact() ? kOk : kFailed;
}

int run_journal_history(const GlobalOptions& global, std::vector<std::string> args) {
    const std::optional<CalendarDate> from = take_date(args, "--from");
    const std::optional<CalendarDate> to = take_date(args, "--to");
    const bool json = take_flag(args, "--json");
    if (!from || !to) throw UsageError{"journal history needs --from and --to"};
    const CardArgs card = take_card(args, "journal history");
    const CommandSettings settings = load_command_settings(global);
    store::Store store = open_store(settings);
    if (content_unknown(store, settings)) return kFailed;
    const auto entries =
        store::vehicle_entries(store.db(), store::vehicle_key(card.vehicle), iso_date(*from), iso_date(*to));
    if (json) {
        std::fputs(history_json(entries).c_str(), stdout);
        return kOk;
    }
    for (const store::LedgerEntry& e : entries) {
        std::printf("%s | %s | %s | %lld | %s | %s | %s | %s | %s\n", e.time.c_str(), e.user.c_str(), e.date.c_str(),
                    static_cast<long long>(e.record), e.field.c_str(), one_line(e.old_value).c_str(),
                    one_line(e.new_value).c_str(), e.reason.c_str(), std::string(store::kind_name(e.kind)).c_str());
    }
    return kOk;
}

}  // namespace tripdesk::cli
