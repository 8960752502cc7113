/*
 * Turns command-line dates and a card folder into a selection of scanned grid rows. parse_cli_date
 * checks shape and calendar, require_card checks the folder, and scan_request carries the day-file
 * and private-trip settings into each scan. build_selection scans the first year, appends each
 * later year of the range, then marks the first and last row dated inside the range; the selection
 * names are built from those rows.
 */
#include "cli/cli_selection.h"

#include <chrono>
#include <iterator>
#include <stdexcept>

#include "app/image_info.h"
#include "app/languages.h"
#include "cli/cli_date.h"
#include "cli/command.h"
#include "common/file_system.h"
#include "common/paths.h"
#include "track/day_file_settings.h"

namespace tripdesk::cli {

CliDate parse_cli_date(const std::string& text, const std::string& option) {
    // Exactly ten characters, '-' at positions 4 and 7 and digits elsewhere, so the stoi calls
    // below always get digits.
    bool well_formed = text.size() == 10;
    for (size_t i = 0; well_formed && i < text.size(); ++i)
        well_formed = (i == 4 || i == 7) ? text[i] == '-' : (text[i] >= '0' && text[i] <= '9');
    if (!well_formed) throw UsageError{option + " takes a date YYYY-MM-DD, not \"" + text + "\""};
    CliDate d;
    d.year = std::stoi(text.substr(0, 4));
    d.month = std::stoi(text.substr(5, 2));
    d.day = std::stoi(text.substr(8, 2));
    const std::chrono::year_month_day ymd{std::chrono::year(d.year), std::chrono::month(static_cast<unsigned>(d.month)),
                                          std::chrono::day(static_cast<unsigned>(d.day))};
    // The shape alone lets through month 13 or 2009-02-29; ok() rejects both, the latter because
    // 2009 is not a leap year.
    if (!ymd.ok()) throw UsageError{option + ": " + text + " is not a calendar date"};
    return d;
}

void require_card(const std::string& card_folder) {
    // An empty name is refused without asking the file system.
    if (card_folder.empty() || !is_folder(card_folder))
        throw std::runtime_error(app::unavailable_drive_text(card_folder));
}

app::ScanRequest scan_request(const CommandSettings& settings, const std::string& card_folder, int year,
                              int month, bool month_only) {
    app::ScanRequest req;
    req.folder = card_folder;
    req.year = year;
    req.month = month;
    req.month_only = month_only;
    req.day_files = track::day_file_options(settings.settings);
    req.ignore_private = settings.settings.frm_setexp.IgnoreSluz;
    return req;
}

app::ScanTexts scan_texts() {
    // What the command line prints stays Slovak whatever the screen's language.
    return app::scan_texts(app::lng_ReloadStrings(app::kSlovak));
}

std::span<const app::GridRow> CliSelection::rows() const {
    // An empty selection returns an empty span rather than taking a subspan from its default
    // bounds.
    if (empty()) return {};
    return std::span<const app::GridRow>(grid.rows).subspan(static_cast<size_t>(selection.top),
                                                            static_cast<size_t>(selection.count()));
}

CliSelection build_selection(const CommandSettings& settings, const SelectionArgs& args, Progress& progress) {
    CliSelection sel;
    sel.card_folder = with_trailing_slash(args.card);
    require_card(sel.card_folder);
    sel.vehicle_label = args.label.empty() ? app::card_vehicle_label(sel.card_folder) : args.label;
    // The first year starts at --from's month; with --month-only only that month is requested and
    // the loop below does not run.
    sel.grid = app::scan_card(scan_request(settings, sel.card_folder, args.from.year, args.from.month, args.month_only),
                              progress);
    // A range into the following years takes their rows too (the program's
    // grid shows one year at a time; a command covers its whole range).
    for (int year = args.from.year + 1; !args.month_only && year <= args.to.year; ++year) {
        app::CardScanResult more =
            app::scan_card(scan_request(settings, sel.card_folder, year, 1, false), progress);
        sel.grid.rows.insert(sel.grid.rows.end(), std::make_move_iterator(more.rows.begin()),
                             std::make_move_iterator(more.rows.end()));
    }

    // The grid is in date order, so the rows of the range are contiguous.
    const int lo = date_number(args.from.year, args.from.month, args.from.day);
    const int hi = date_number(args.to.year, args.to.month, args.to.day);
    int top = -1, bottom = -1;
    // Keeps the first and last row inside [lo, hi]; since the rows are in date order, everything
    // between them is in the range. A --to before --from matches nothing and leaves top at -1.
    for (size_t i = 0; i < sel.grid.rows.size(); ++i) {
        const app::GridRow& r = sel.grid.rows[i];
        const int d = date_number(r.year, r.month, r.day);
        if (d < lo || d > hi) continue;
        if (top < 0) top = static_cast<int>(i);
        bottom = static_cast<int>(i);
    }
    // Nothing in range: the selection keeps its default bounds and both names stay empty.
    if (top < 0) return sel;
    sel.selection = {top, bottom};
    sel.name_with_vehicle = app::VratNazovVyb(sel.grid.rows, sel.selection, sel.vehicle_label, true);
    sel.name_without_vehicle = app::VratNazovVyb(sel.grid.rows, sel.selection, sel.vehicle_label, false);
    return sel;
}

}  // namespace tripdesk::cli
