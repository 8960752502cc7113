// The trip journal on the command line:
//   tripdesk journal CARD --from D --to D [--pdf FILE [--maps]] [--csv FILE] [--xlsx FILE] [--json] [--offline]
//       [--month-only] [--label L]
//   tripdesk journal set CARD --date D --record N [--purpose TEXT] [--partner TEXT]
//       [--category business|private|commute | --private | --business] [--reason TEXT] [--label L]
//   tripdesk journal driver KEYTEXT NAME [--from D] [--reason TEXT]
//   tripdesk journal odometer --vehicle LABEL --date D --km N [--reason TEXT]
//   tripdesk journal recovery [--acknowledge]
//   tripdesk journal verify | history ... (cli/cmd_journal_ledger.cpp)
//   tripdesk journal vehicle | purchase ... (cli/cmd_journal_records.cpp)
//   tripdesk journal place ... (cli/cmd_journal_places.cpp), suggest, confirm ... (cli/cmd_journal_suggest.cpp)
//   tripdesk journal merge | split ... (cli/cmd_journal_regroup.cpp)
// A change that is a correction (of a value already given, or after the
// trip's JournalLockDays) needs --reason: without one nothing is written
// and the status is 1.
// Notices (places without a name, the database's condition, a recovery not
// yet acknowledged, tiles the maps could not get) go to stderr. A journal
// whose stored entries cannot be read is not made: status 1 with the reason.
// --maps adds a page with each day's map to the PDF; --offline asks neither
// the address service nor a tile server.
#include "app/image_info.h"
#include <charconv>
#include <chrono>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "cli/cli_journal_output.h"
#include "cli/cli_journal_places.h"
#include "cli/cli_ledger_commands.h"
#include "cli/cli_journal_read.h"
#include "cli/cli_journal_suggest.h"
#include "cli/cli_record_number.h"
#include "cli/cli_journal_regroup.h"
#include "cli/cli_selection.h"
#include "cli/cli_selection_command.h"
#include "cli/cli_settings.h"
#include "cli/cli_status_progress.h"
#include "cli/cli_store.h"
#include "cli/commands.h"
#include "common/c_format.h"
#include "common/iso_date.h"
#include "journal/journal_csv.h"
#include "journal/journal_edits.h"
#include "journal/journal_notices.h"
#include "journal/ledger_notices.h"
#include "journal/journal_pdf.h"
#include "journal/journal_xlsx.h"
#include "journal/journal_setup.h"
#include "journal/trip_regrouping.h"
#include "common/paths.h"
#include "common/time_zone.h"
#include "store/drivers.h"
#include "store/odometer.h"
#include "store/recovery.h"
#include "store/store_notices.h"
#include "common/fill_in.h"

namespace tripdesk::cli {

namespace {

void print_notices(const std::vector<std::string>& notices) {
    for (const std::string& n : notices) std::fprintf(stderr, "%s\n", n.c_str());
}

// Today's date in the journal's time zone.
CalendarDate local_today(const CommandSettings& settings) {
    const auto now = std::chrono::system_clock::now();
    const int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    return TimeZone::load(settings.settings.frm_setexp.JournalTimeZone).local(seconds).date;
}

// For commands whose whole point is a change: status 1 when it would not be saved.
bool refuses_changes(const store::Store& store) { return !store.saves(); }

int run_journal_view(const GlobalOptions& global, std::vector<std::string> args) {
    const std::string pdf = take_option(args, "--pdf");
    const std::string csv = take_option(args, "--csv");
    const std::string xlsx = take_option(args, "--xlsx");
    const bool json = take_flag(args, "--json");
    const bool offline = take_flag(args, "--offline");
    const bool maps = take_flag(args, "--maps");
    if (maps && pdf.empty()) throw UsageError{"--maps needs --pdf FILE"};
    return run_selection_export(global, std::move(args), OutputOption::none, [&](SelectionCommand& c) {
        store::Store store = open_store(c.settings);
        if (content_unknown(store, c.settings)) return kFailed;
        std::optional<journal::Journal> built =
            journal_or_reason(c.settings, store, journal_selection(c, offline), c.progress);
        if (!built) return kFailed;
        journal::Journal& j = *built;
        if (const std::string notice = journal::coordinates_notice(j.coordinates_only); !notice.empty())
            std::fprintf(stderr, "%s\n", notice.c_str());
        if (!j.cache_not_saved.empty())
            std::fprintf(stderr, "%s\n", fill_in(store::kSlovakCacheNotSaved, {j.cache_not_saved}).c_str());
        for (const Text& n : journal::ledger_notices(j)) std::fprintf(stderr, "%s\n", n.slovak().c_str());

        if (!pdf.empty()) {
            journal::SettingsMaps day_maps;
            if (maps) {
                std::vector<journal::CardDay> days;
                for (const app::GridRow& row : c.selection.rows())
                    if (!row.file.empty()) days.push_back({calendar_date({row.year, row.month, row.day}), row.file});
                day_maps = journal::journal_maps_from_settings(c.s(), c.selection.card_folder, days, offline, c.progress);
            }
            journal::write_journal_pdf(pdf, j, maps ? &day_maps.maps : nullptr);
            if (day_maps.tiles && !day_maps.tiles->note().empty())
                std::fprintf(stderr, "%s\n", day_maps.tiles->note().c_str());
            std::printf("%s\n", pdf.c_str());
        }
        if (!csv.empty()) {
            journal::write_journal_csv(csv, j, {c.s().frm_main.DatumDel, c.s().frm_main.CisloDel});
            std::printf("%s\n", csv.c_str());
        }
        if (!xlsx.empty()) {
            journal::write_journal_xlsx(xlsx, j);
            std::printf("%s\n", xlsx.c_str());
        }
        if (json) std::fputs(journal_json(j).c_str(), stdout);
        if (pdf.empty() && csv.empty() && xlsx.empty() && !json) std::fputs(journal_lines(j).c_str(), stdout);
        return kOk;
    });
}

bool given(const std::vector<std::string>& args, const char* option) {
    return std::find(args.begin(), args.end(), option) != args.end();
}

// Prints why a change was refused (a correction without a reason) and returns status 1.
int refused(const store::ReasonMissing& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return kFailed;
}

int run_journal_set(const GlobalOptions& global, std::vector<std::string> args) {
    const bool has_purpose = given(args, "--purpose");
    const bool has_partner = given(args, "--partner");
    const std::string purpose = take_option(args, "--purpose");
    const std::string partner = take_option(args, "--partner");
    std::string category = take_option(args, "--category");
    const std::string reason = take_option(args, "--reason");
    const bool make_private = take_flag(args, "--private");
    const bool make_business = take_flag(args, "--business");
    const std::string date_text = take_option(args, "--date");
    const std::string record_text = take_option(args, "--record");
    const std::string label = take_option(args, "--label");
    if (static_cast<int>(make_private) + static_cast<int>(make_business) + static_cast<int>(!category.empty()) > 1)
        throw UsageError{"--category, --private and --business exclude each other"};
    if (make_private) category = "private";
    if (make_business) category = "business";
    if (!category.empty() && !store::parse_category(category))
        throw UsageError{"--category is business, private or commute"};
    if (!has_purpose && !has_partner && category.empty())
        throw UsageError{"journal set needs --purpose, --partner, --category, --private or --business"};
    if (date_text.empty() || record_text.empty()) throw UsageError{"journal set needs --date and --record"};
    if (args.size() != 1) throw UsageError{"journal set needs one CARD"};
    const CliDate date = parse_cli_date(date_text, "--date");
    const int record = record_number(record_text);

    const CommandSettings settings = load_command_settings(global);
    journal::JournalSelection selection;
    selection.card_folder = with_trailing_slash(args.front());
    require_card(selection.card_folder);
    selection.vehicle = label.empty() ? app::card_vehicle_label(selection.card_folder) : label;
    // The trips of the day file D depart on local dates from D - 1 to D + 1.
    const CalendarDate day_file = calendar_date(date);
    selection.from = CalendarDate(std::chrono::sys_days(day_file) - std::chrono::days(1));
    selection.to = CalendarDate(std::chrono::sys_days(day_file) + std::chrono::days(1));
    selection.offline = true;  // places do not matter here
    store::Store store = open_store(settings);
    if (refuses_changes(store)) return kFailed;

    StatusProgress progress;
    std::optional<journal::Journal> days = journal_or_reason(settings, store, selection, progress);
    if (!days) return kFailed;
    const journal::EditRules rules = journal::edit_rules(settings.settings, std::chrono::system_clock::now());
    for (size_t i = 0; i < days->trips.size(); ++i) {
        const journal::JournalTrip& trip = days->trips[i];
        if (trip.day_file != day_file || trip.record != record) continue;
        // Only the fields given are written: a concurrent edit of another field stays.
        try {
            using journal::TripField;
            if (has_purpose) journal::edit_trip(store.db(), *days, i, TripField::purpose, purpose, reason, rules);
            if (has_partner) journal::edit_trip(store.db(), *days, i, TripField::partner, partner, reason, rules);
            if (!category.empty()) {
                // The recorded category is kept as "as recorded", so the tracker's flag stays the source.
                const bool recorded = category == store::category_name(store::recorded_category(trip.recorded_private));
                journal::edit_trip(store.db(), *days, i, TripField::category, recorded ? "" : category, reason, rules);
            }
        } catch (const store::ReasonMissing& e) {
            return refused(e);
        }
        return kOk;
    }
    std::fprintf(stderr, "%s\n",
                 Text(journal::kRegroupNoTripText, iso_date(day_file), std::to_string(record)).slovak().c_str());
    return kFailed;
}

// The note of a driver's name or an odometer reading given on the command line.
store::EditNote command_note(const std::string& reason) {
    store::EditNote note;
    note.reason = reason;
    note.reason_required = true;
    return note;
}

int run_journal_driver(const GlobalOptions& global, std::vector<std::string> args) {
    const std::string from_text = take_option(args, "--from");
    const std::string reason = take_option(args, "--reason");
    if (args.size() != 2) throw UsageError{"journal driver needs KEYTEXT and NAME"};
    std::string key = args[0];
    for (char& ch : key) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (key.size() != 8 || key.find_first_not_of("0123456789abcdef") != std::string::npos)
        throw UsageError{"KEYTEXT is eight hexadecimal digits, as the journal shows it"};
    const CommandSettings settings = load_command_settings(global);
    store::Store store = open_store(settings);
    if (refuses_changes(store)) return kFailed;
    const CalendarDate from = from_text.empty() ? local_today(settings) : calendar_date(parse_cli_date(from_text, "--from"));
    try {
        store::set_driver_name(store.db(), key, args[1], from, command_note(reason));
    } catch (const store::ReasonMissing& e) {
        return refused(e);
    }
    return kOk;
}

int run_journal_recovery(const GlobalOptions& global, std::vector<std::string> args) {
    const bool acknowledge = take_flag(args, "--acknowledge");
    if (!args.empty()) throw UsageError{"unexpected argument " + args.front()};
    const CommandSettings settings = load_command_settings(global);
    store::Store store = store::Store::open(settings.data_folder, std::chrono::system_clock::now());
    print_notices(store::store_notices(store.condition()));
    if (content_unknown(store, settings)) return kFailed;
    const auto open = store::unacknowledged_recoveries(store.db());
    if (!acknowledge) {
        for (const std::string& n : store::recovery_notices(open)) std::printf("%s\n", n.c_str());
        return kOk;
    }
    if (refuses_changes(store)) return kFailed;
    std::printf("%s\n", c_format("Potvrdené obnovenia databázy: %d", store::acknowledge_recoveries(store.db())).c_str());
    return kOk;
}

int run_journal_odometer(const GlobalOptions& global, std::vector<std::string> args) {
    const std::string vehicle = take_option(args, "--vehicle");
    const std::string date_text = take_option(args, "--date");
    const std::string km_text = take_option(args, "--km");
    const std::string reason = take_option(args, "--reason");
    if (!args.empty()) throw UsageError{"unexpected argument " + args.front()};
    if (vehicle.empty() || date_text.empty() || km_text.empty())
        throw UsageError{"journal odometer needs --vehicle, --date and --km"};
    const CliDate date = parse_cli_date(date_text, "--date");
    double km = 0.0;
    const auto [end, error] = std::from_chars(km_text.data(), km_text.data() + km_text.size(), km);
    if (error != std::errc() || end != km_text.data() + km_text.size() || !std::isfinite(km) || km < 0.0)
        throw UsageError{"--km needs a number of kilometres, 0 or more"};
    const CommandSettings settings = load_command_settings(global);
    store::Store store = open_store(settings);
    if (refuses_changes(store)) return kFailed;
    try {
        store::set_odometer_reading(store.db(), vehicle, {calendar_date(date), km}, command_note(reason));
    } catch (const store::ReasonMissing& e) {
        return refused(e);
    }
    return kOk;
}

}  // namespace

int run_journal(const GlobalOptions& global, std::vector<std::string> args) {
    if (!args.empty()) {
        const std::string verb = args.front();
        std::vector<std::string> rest(args.begin() + 1, args.end());
        if (verb == "set") return run_journal_set(global, std::move(rest));
        if (verb == "driver") return run_journal_driver(global, std::move(rest));
        if (verb == "odometer") return run_journal_odometer(global, std::move(rest));
        if (verb == "recovery") return run_journal_recovery(global, std::move(rest));
        if (verb == "place") return run_journal_place(global, std::move(rest));
        if (verb == "verify") return run_journal_verify(global, std::move(rest));
        if (verb == "history") return run_journal_history(global, std::move(rest));
        if (verb == "vehicle") return run_journal_vehicle(global, std::move(rest));
        if (verb == "purchase") return run_journal_purchase(global, std::move(rest));
        if (verb == "suggest") return run_journal_suggest(global, std::move(rest));
        if (verb == "confirm") return run_journal_confirm(global, std::move(rest));
        if (verb == "merge") return run_journal_merge(global, std::move(rest));
        if (verb == "split") return run_journal_split(global, std::move(rest));
    }
    return run_journal_view(global, std::move(args));
}

}  // namespace tripdesk::cli
