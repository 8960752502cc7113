// The trip journal on the command line:
//   tripdesk journal CARD --from D --to D [--pdf FILE] [--csv FILE] [--json] [--offline] [--month-only] [--label L]
//   tripdesk journal set CARD --date D --record N [--purpose TEXT] [--private | --business] [--label L]
//   tripdesk journal driver KEYTEXT NAME
//   tripdesk journal odometer --vehicle LABEL --date D --km N
// Notices (places without a name, the database's condition) go to stderr.
#include <charconv>
#include <chrono>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "cli/cli_date.h"
#include "cli/cli_journal_output.h"
#include "cli/cli_selection.h"
#include "cli/cli_selection_command.h"
#include "cli/cli_settings.h"
#include "cli/cli_status_progress.h"
#include "cli/commands.h"
#include "common/c_format.h"
#include "journal/journal_csv.h"
#include "journal/journal_edits.h"
#include "journal/journal_notices.h"
#include "journal/journal_pdf.h"
#include "journal/journal_setup.h"
#include "store/drivers.h"
#include "store/odometer.h"
#include "store/store_notices.h"

namespace tripdesk::cli {

namespace {

CalendarDate calendar_date(const CliDate& d) {
    return CalendarDate{std::chrono::year(d.year), std::chrono::month(static_cast<unsigned>(d.month)),
                        std::chrono::day(static_cast<unsigned>(d.day))};
}

void print_notices(const std::vector<std::string>& notices) {
    for (const std::string& n : notices) std::fprintf(stderr, "%s\n", n.c_str());
}

// The database of the data folder; its condition is printed.
store::Store open_store(const CommandSettings& settings) {
    store::Store store = store::Store::open(settings.data_folder, std::chrono::system_clock::now());
    print_notices(store::store_notices(store.condition()));
    return store;
}

// For commands whose whole point is a change: status 1 when it would not be saved.
bool refuses_changes(const store::Store& store) { return !store.saves(); }

int run_journal_view(const GlobalOptions& global, std::vector<std::string> args) {
    const std::string pdf = take_option(args, "--pdf");
    const std::string csv = take_option(args, "--csv");
    const bool json = take_flag(args, "--json");
    const bool offline = take_flag(args, "--offline");
    return run_selection_export(global, std::move(args), OutputOption::none, [&](SelectionCommand& c) {
        store::Store store = open_store(c.settings);
        const auto rows = c.selection.rows();
        journal::JournalSelection selection;
        selection.vehicle = c.selection.vehicle_label;
        selection.card_folder = c.selection.card_folder;
        selection.from = calendar_date({rows.front().year, rows.front().month, rows.front().day});
        selection.to = calendar_date({rows.back().year, rows.back().month, rows.back().day});
        selection.offline = offline;
        journal::Journal j =
            journal::journal_from_settings(c.s(), store, selection, c.progress, std::chrono::system_clock::now());
        j.from = calendar_date(c.request.from);
        j.to = calendar_date(c.request.to);
        if (const std::string notice = journal::coordinates_notice(j.coordinates_only); !notice.empty())
            std::fprintf(stderr, "%s\n", notice.c_str());

        if (!pdf.empty()) {
            journal::write_journal_pdf(pdf, j);
            std::printf("%s\n", pdf.c_str());
        }
        if (!csv.empty()) {
            journal::write_journal_csv(csv, j, {c.s().frm_main.DatumDel, c.s().frm_main.CisloDel});
            std::printf("%s\n", csv.c_str());
        }
        if (json) std::fputs(journal_json(j).c_str(), stdout);
        if (pdf.empty() && csv.empty() && !json) std::fputs(journal_lines(j).c_str(), stdout);
        return kOk;
    });
}

// A whole number of at least 1.
int record_number(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1)
        throw UsageError{"--record needs a record number from 1"};
    return value;
}

int run_journal_set(const GlobalOptions& global, std::vector<std::string> args) {
    const bool has_purpose = std::find(args.begin(), args.end(), "--purpose") != args.end();
    const std::string purpose = take_option(args, "--purpose");
    const bool make_private = take_flag(args, "--private");
    const bool make_business = take_flag(args, "--business");
    const std::string date_text = take_option(args, "--date");
    const std::string record_text = take_option(args, "--record");
    const std::string label = take_option(args, "--label");
    if (make_private && make_business) throw UsageError{"--private and --business exclude each other"};
    if (!has_purpose && !make_private && !make_business)
        throw UsageError{"journal set needs --purpose, --private or --business"};
    if (date_text.empty() || record_text.empty()) throw UsageError{"journal set needs --date and --record"};
    if (args.size() != 1) throw UsageError{"journal set needs one CARD"};
    const CliDate date = parse_cli_date(date_text, "--date");
    const int record = record_number(record_text);

    const CommandSettings settings = load_command_settings(global);
    journal::JournalSelection selection;
    selection.card_folder = with_trailing_slash(args.front());
    require_card(selection.card_folder);
    selection.vehicle = label.empty() ? card_label(selection.card_folder) : label;
    selection.from = selection.to = calendar_date(date);
    selection.offline = true;  // places do not matter here
    store::Store store = open_store(settings);
    if (refuses_changes(store)) return kFailed;

    StatusProgress progress;
    journal::Journal day = journal::journal_from_settings(settings.settings, store, selection, progress,
                                                          std::chrono::system_clock::now());
    for (size_t i = 0; i < day.trips.size(); ++i) {
        const journal::JournalTrip& trip = day.trips[i];
        if (trip.record != record) continue;
        journal::set_trip_note(store.db(), day, i, has_purpose ? purpose : trip.purpose,
                               make_private || (!make_business && trip.is_private));
        return kOk;
    }
    std::fprintf(stderr, "%s\n",
                 c_format("Dňa %s nezačína žiadna jazda záznamom č. %d !!!", date_text.c_str(), record).c_str());
    return kFailed;
}

int run_journal_driver(const GlobalOptions& global, std::vector<std::string> args) {
    if (args.size() != 2) throw UsageError{"journal driver needs KEYTEXT and NAME"};
    std::string key = args[0];
    for (char& ch : key) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (key.size() != 8 || key.find_first_not_of("0123456789abcdef") != std::string::npos)
        throw UsageError{"KEYTEXT is eight hexadecimal digits, as the journal shows it"};
    const CommandSettings settings = load_command_settings(global);
    store::Store store = open_store(settings);
    if (refuses_changes(store)) return kFailed;
    store::set_driver_name(store.db(), key, args[1]);
    return kOk;
}

int run_journal_odometer(const GlobalOptions& global, std::vector<std::string> args) {
    const std::string vehicle = take_option(args, "--vehicle");
    const std::string date_text = take_option(args, "--date");
    const std::string km_text = take_option(args, "--km");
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
    store::set_odometer_reading(store.db(), vehicle, {calendar_date(date), km});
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
    }
    return run_journal_view(global, std::move(args));
}

}  // namespace tripdesk::cli
