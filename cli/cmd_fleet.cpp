// The fleet overview on the command line:
//   tripdesk fleet [--card DIR]... --from D --to D [--json] [--csv FILE] [--xlsx FILE] [--pdf FILE] [--offline]
//   tripdesk fleet report --month YYYY-MM|previous [--mail] [--card DIR]... [--offline]
// Every card image of the data folder and each --card; the index of day
// summaries lives in the database. Progress on stderr (a bar on a terminal),
// notices (places without a name, an index that could not be saved) too.
#include "app/image_info.h"
#include <chrono>
#include <cstdio>

#include "app/card_image.h"
#include "cli/cli_fleet_json.h"
#include "cli/cli_progress.h"
#include "cli/cli_selection.h"
#include "cli/cli_settings.h"
#include "cli/cli_status_progress.h"
#include "cli/cli_store.h"
#include "cli/commands.h"
#include "common/fill_in.h"
#include "common/paths.h"
#include "export/mail/email_delivery.h"
#include "export/mail/mail_settings.h"
#include "fleet/fleet_figures.h"
#include "fleet/fleet_files.h"
#include "fleet/fleet_setup.h"
#include "fleet/fleet_tables.h"
#include "journal/configured_places.h"
#include "journal/journal_notices.h"
#include "settings/settings_secrets.h"
#include "store/store_notices.h"

namespace tripdesk::cli {

namespace {

// Removes the option from args. Absent or unparsable text is a usage error, so both --from and
// --to are required.
CalendarDate date_option(std::vector<std::string>& args, const std::string& name) {
    const std::string text = take_option(args, name);
    if (text.empty()) throw UsageError{name + " YYYY-MM-DD is missing"};
    const auto date = parse_iso_date(text);
    if (!date) throw UsageError{name + " needs a date YYYY-MM-DD, not " + text};
    return *date;
}

std::vector<std::string> card_options(std::vector<std::string>& args) {
    std::vector<std::string> cards;
    // take_option is called until it yields empty text, collecting every --card with a trailing
    // slash.
    for (std::string card; !(card = take_option(args, "--card")).empty();) cards.push_back(with_trailing_slash(card));
    return cards;
}

// The month a --month names: "YYYY-MM", or "previous" for the month before
// today's in the journal's time zone (what the monthly timer asks for).
std::pair<CalendarDate, CalendarDate> month_option(std::vector<std::string>& args, const app::Settings& settings) {
    using namespace std::chrono;
    const std::string text = take_option(args, "--month");
    if (text.empty()) throw UsageError{"--month YYYY-MM is missing"};
    year_month month;
    if (text == "previous") {
        // Seconds since the epoch are turned into a local date in the journal's time zone, so near
        // midnight "today" follows that zone, not the machine's clock.
        const int64_t now = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
        const CalendarDate today = TimeZone::load(settings.frm_setexp.JournalTimeZone).local(now).date;
        // Subtracting from a year_month wraps the year: a today in January of year Y gives
        // December of Y-1.
        month = today.year() / today.month() - months(1);
    } else {
        const auto first = parse_iso_date(text + "-01");
        // Appending "-01" reuses the date parser, and the length check demands exactly seven
        // characters, YYYY-MM.
        if (text.size() != 7 || !first) throw UsageError{"--month needs YYYY-MM or previous, not " + text};
        month = first->year() / first->month();
    }
    // The first and last day of the month. `last` yields 28 to 31 days, depending on the month and
    // leap year.
    return {month / day(1), CalendarDate(month / last)};
}

// When ok is false, build has already printed why, and the caller only returns status 1.
struct Built {
    fleet::FleetReport report;
    bool ok = false;
};

// The report of the cards over the period, its notices on stderr; status 1
// (ok false) when there is no vehicle or the journal's entries are unknown.
Built build(const CommandSettings& cs, const std::vector<std::string>& given, const CalendarDate& from,
            const CalendarDate& to, bool offline) {
    // ok starts false, so every early return below reports failure.
    Built built;
    const std::string images = app::images_root(cs.data_folder);
    std::vector<fleet::FleetCard> cards = fleet::fleet_cards(images, given, app::card_vehicle_label);
    if (cards.empty()) {
        std::fprintf(stderr, "%s\n", Text(fleet::kNoVehiclesText, images).slovak().c_str());
        return built;
    }
    // Each card must pass require_card before the database is opened.
    for (const fleet::FleetCard& card : cards) require_card(card.folder);
    store::Store store = open_store(cs);
    if (content_unknown(store, cs)) return built;
    fleet::FleetRequest request = fleet::fleet_request(cs.settings, std::move(cards), from, to);
    TerminalProgress progress;
    journal::ConfiguredPlaces places(cs.settings, store, offline, progress, std::chrono::system_clock::now());
    // When the places do not ask the address service, the request is marked as only reading place
    // names.
    request.places_read_only = !places.asks_service();
    try {
        // Coordinates are named through places, which the lambda captures by reference. The local
        // places outlives the call.
        built.report = fleet::build_fleet_report(
            request, store.db(), [&](double lat, double lon) { return places.namer().name(lat, lon); }, progress);
    } catch (const store::SqliteError& e) {
        print_unread_reason(e, cs);
        return built;
    }
    // These notices do not make the build fail. The report still counts as ok.
    if (const std::string notice = journal::coordinates_notice(places.namer().coordinates_only()); !notice.empty())
        std::fprintf(stderr, "%s\n", notice.c_str());
    if (!places.cache_not_saved().empty())
        std::fprintf(stderr, "%s\n", fill_in(store::kSlovakCacheNotSaved, {places.cache_not_saved()}).c_str());
    if (!built.report.index_not_saved.empty())
        std::fprintf(stderr, "%s\n", Text(fleet::kIndexNotSavedText, built.report.index_not_saved).slovak().c_str());
    built.ok = true;
    return built;
}

// The tables as lines of text, cells separated by two blanks.
std::string fleet_lines(const fleet::FleetReport& report) {
    // Title line, then for each table a blank line, its title and its rows. Cells are joined by
    // two spaces with none before the first: "A" and "B" give "A  B".
    std::string out = fleet::fleet_title(report).slovak() + "\n";
    for (const fleet::FleetTable& table : fleet::fleet_tables(report)) {
        out += std::string("\n") + table.title->slovak + "\n";
        for (const auto& row : table.rows) {
            std::string line;
            for (const fleet::FleetCell& cell : row) line += (line.empty() ? "" : "  ") + cell.text.slovak();
            out += line + "\n";
        }
    }
    return out;
}

// Flags and --card are taken before the settings load, and --month after, because "previous" needs
// the journal's time zone. Any argument left after that is a usage error.
int run_fleet_report(const GlobalOptions& global, std::vector<std::string> args) {
    const bool mail = take_flag(args, "--mail");
    const bool offline = take_flag(args, "--offline");
    const std::vector<std::string> given = card_options(args);
    const CommandSettings cs = load_command_settings(global);
    const auto [from, to] = month_option(args, cs.settings);
    if (!args.empty()) throw UsageError{"unexpected argument " + args.front()};
    const Built built = build(cs, given, from, to, offline);
    if (!built.ok) return kFailed;
    // Both files share one base name built from the month of from. The PDF is written first, then
    // the XLSX, and each path is printed.
    const std::string base = fleet::fleet_output_folder(cs.settings) + "/" + fleet::monthly_report_name(fleet::month_text(from));
    const std::vector<std::string> files = {base + ".pdf", base + ".xlsx"};
    fleet::write_fleet_pdf(files[0], built.report);
    fleet::write_fleet_xlsx(files[1], built.report);
    for (const std::string& f : files) std::printf("%s\n", f.c_str());
    // Without --mail the run ends here with status 0. With it, the mail status text is printed and
    // the status follows the outcome.
    if (!mail) return kOk;
    StatusProgress progress;
    const mail::MailOutcome outcome = mail::send_fleet_report(
        mail::mail_settings(cs.settings, app::open_secret_store(cs.ini_path)), fleet::month_text(from), files, progress);
    std::printf("%s\n", outcome.status.c_str());
    return outcome.ok() ? kOk : kFailed;
}

}  // namespace

int run_fleet(const GlobalOptions& global, std::vector<std::string> args) {
    // "report" as the first argument routes the remaining arguments to the monthly report.
    // Anything else is the overview form.
    if (!args.empty() && args.front() == "report") return run_fleet_report(global, {args.begin() + 1, args.end()});
    const std::string pdf = take_option(args, "--pdf");
    const std::string csv = take_option(args, "--csv");
    const std::string xlsx = take_option(args, "--xlsx");
    const bool json = take_flag(args, "--json");
    const bool offline = take_flag(args, "--offline");
    const std::vector<std::string> given = card_options(args);
    const CalendarDate from = date_option(args, "--from");
    const CalendarDate to = date_option(args, "--to");
    // Leftover arguments are rejected before the settings load, so a mistyped option fails without
    // reading the data folder.
    if (!args.empty()) throw UsageError{"unexpected argument " + args.front()};
    const CommandSettings cs = load_command_settings(global);
    const Built built = build(cs, given, from, to, offline);
    if (!built.ok) return kFailed;
    // Each requested output is written in turn, and its path is printed. The JSON is written to
    // stdout as it is.
    if (!pdf.empty()) {
        fleet::write_fleet_pdf(pdf, built.report);
        std::printf("%s\n", pdf.c_str());
    }
    if (!csv.empty()) {
        fleet::write_fleet_csv(csv, built.report, cs.settings.frm_main.CisloDel);
        std::printf("%s\n", csv.c_str());
    }
    if (!xlsx.empty()) {
        fleet::write_fleet_xlsx(xlsx, built.report);
        std::printf("%s\n", xlsx.c_str());
    }
    if (json) {
        const std::string text = fleet_json(built.report);
        std::fwrite(text.data(), 1, text.size(), stdout);
    }
    // The plain text tables are printed only when no output option was given.
    if (pdf.empty() && csv.empty() && xlsx.empty() && !json) std::fputs(fleet_lines(built.report).c_str(), stdout);
    return kOk;
}

}  // namespace tripdesk::cli
