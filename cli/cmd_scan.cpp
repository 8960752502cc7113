// `tripdesk scan CARD [--date YYYY-MM-DD] [--month-only] [--label L] [--json]`:
// the trip grid the main window shows for a card, its totals and count line.
#include "app/image_info.h"
#include <cstdio>
#include <ctime>

#include "app/selection_name.h"
#include "cli/cli_json.h"
#include "cli/cli_progress.h"
#include "cli/cli_selection.h"
#include "cli/cli_settings.h"
#include "cli/commands.h"
#include "common/c_format.h"

namespace tripdesk::cli {

namespace {

CliDate today() {
    // The year adds 1900 and the month adds 1, because tm_year counts from 1900 and tm_mon counts
    // from 0.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void print_text(const app::CardScanResult& grid, const std::string& count) {
    std::string out;
    for (const app::GridRow& r : grid.rows)
        out += r.date + '\t' + r.file + '\t' + r.note + '\t' + r.distance + '\t' + r.max_speed + '\t' + r.warning + '\n';
    // The total and private labels are printed as the scan produced them, followed by the count
    // line.
    out += "Celkom: " + grid.total_text + '\n';
    out += "Súkromné: " + grid.private_text + '\n';
    out += count + '\n';
    std::fputs(out.c_str(), stdout);
}

void print_json(const std::string& label, const app::CardScanResult& grid, const std::string& count) {
    std::string out = "{\"label\":" + json_string(label) + ",\"rows\":[";
    for (size_t i = 0; i < grid.rows.size(); ++i) {
        const app::GridRow& r = grid.rows[i];
        out += std::string(i ? "," : "") + "{\"date\":" + json_string(r.date) + ",\"file\":" + json_string(r.file) +
               ",\"note\":" + json_string(r.note) + ",\"distance\":" + json_string(r.distance) +
               ",\"max_speed\":" + json_string(r.max_speed) + ",\"warning\":" + json_string(r.warning) + "}";
    }
    // The totals as the labels round them ("%.1f km").
    out += "],\"total_km\":" + c_format("%.1f", grid.total_km) + ",\"private_km\":" + c_format("%.1f", grid.private_km) +
           ",\"count_line\":" + json_string(count) + "}\n";
    std::fputs(out.c_str(), stdout);
}

}  // namespace

int run_scan(const GlobalOptions& global, std::vector<std::string> args) {
    const std::string date_text = take_option(args, "--date");
    const bool month_only = take_flag(args, "--month-only");
    const std::string label_override = take_option(args, "--label");
    const bool json = take_flag(args, "--json");
    // A single argument that begins with "--" is an option that was not recognised, not a card, so
    // it is refused as a usage error.
    if (args.size() != 1 || args.front().rfind("--", 0) == 0) throw UsageError{"scan needs one CARD"};
    // Without --date the scan uses the current local date. With --month-only the scan is limited
    // to that month.
    const CliDate date = date_text.empty() ? today() : parse_cli_date(date_text, "--date");
    std::string card = args.front();
    // A trailing slash is added so the card path can be joined with file names.
    if (card.back() != '/') card.push_back('/');

    const CommandSettings cs = load_command_settings(global);
    try {
        // A path that is not a usable card gives the thrown message and status 1, before any scan.
        require_card(card);
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return kFailed;
    }
    const std::string label = label_override.empty() ? app::card_vehicle_label(card) : label_override;
    const app::ScanTexts texts = scan_texts();
    app::CardScanResult grid;
    {
        TerminalProgress progress;
        grid = app::scan_card(scan_request(cs, card, date.year, date.month, month_only), progress);
    }
    // After a scan the grid's top row is selected, as in the window.
    const int listed = static_cast<int>(grid.rows.size());
    // The second figure is the selected row: 1 when any row is listed, else 0. For example, 5 rows
    // give count_line(texts, 5, 1).
    const std::string count = app::count_line(texts, listed, listed > 0 ? 1 : 0);
    if (json) {
        print_json(label, grid, count);
    } else {
        print_text(grid, count);
    }
    return kOk;
}

}  // namespace tripdesk::cli
