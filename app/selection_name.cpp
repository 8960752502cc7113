/*
 * Derives three things from the grid's selected rows: the summed distance, the count line, and the
 * selection's name used in proposed file names. Distances are read back from the display text of
 * each distance cell. Names come from the rows' date cells or, for a period, from calendar dates,
 * optionally prefixed with a vehicle label passed through safe_name.
 */
#include "app/selection_name.h"

#include <charconv>

#include "common/c_format.h"
#include "settings/safe_name.h"

namespace tripdesk::app {

namespace {

// The number at the start of a cell such as "12.34 km" (its last three
// characters cut), "." as the decimal point whatever the locale.
double cell_number(const std::string& cell) {
    // A cell shorter than three characters gives an empty view. from_chars then leaves value at 0,
    // as it does for any cell that does not start with a number.
    const std::string_view text = std::string_view(cell).substr(0, cell.size() >= 3 ? cell.size() - 3 : 0);
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string cut(const std::string& s, size_t from, size_t n) { return from < s.size() ? s.substr(from, n) : std::string(); }

}  // namespace

double selected_distance(const std::vector<GridRow>& rows, RowSelection selection) {
    double sum = 0.0;
    // A top below 0 is clamped to 0 and rows past the grid's end are skipped, so a selection of
    // rows 2-9 over 5 rows sums rows 2-4.
    for (int i = std::max(selection.top, 0); i <= selection.bottom && i < static_cast<int>(rows.size()); ++i) {
        if (rows[static_cast<size_t>(i)].distance.empty()) break;
        sum += cell_number(rows[static_cast<size_t>(i)].distance);
    }
    return sum;
}

std::string selected_distance_text(const std::vector<GridRow>& rows, RowSelection selection) {
    return c_format("%.1f km", selected_distance(rows, selection));
}

std::string count_line(const ScanTexts& texts, int listed, int selected) {
    if (listed == 0) selected = 0;
    // For vyp03 "A", vyp04 "B", 5 listed and 2 selected, this gives "A 5 (B 2)".
    return texts.vyp03 + c_format(" %d (", listed) + texts.vyp04 + c_format(" %d)", selected);
}

std::string name_date(const std::string& date_cell) {
    // cut gives an empty part past the cell's end, so an empty or short cell gives "--" rather
    // than throwing.
    return cut(date_cell, 0, 2) + "-" + cut(date_cell, 3, 2) + "-" + cut(date_cell, 6, 2);
}

namespace {

// LABEL_(FIRST) or LABEL_(FIRST_LAST).
std::string with_vehicle_name(const std::string& vehicle_label, const std::string& first, const std::string& last) {
    return safe_name(vehicle_label) + "_(" + first + (last.empty() ? "" : "_" + last) + ")";
}

std::string short_date(const CalendarDate& d) {
    // %.2u pads to two digits and only the year's last two digits are kept, so 5 March 2009 gives
    // "05-03-09".
    return c_format("%.2u-%.2u-%.2d", static_cast<unsigned>(d.day()), static_cast<unsigned>(d.month()),
                    static_cast<int>(d.year()) % 100);
}

}  // namespace

std::string period_name(const std::string& vehicle_label, const CalendarDate& from, const CalendarDate& to) {
    return with_vehicle_name(vehicle_label, short_date(from), to == from ? std::string() : short_date(to));
}

std::string VratNazovVyb(const std::vector<GridRow>& rows, RowSelection selection,
                         const std::string& vehicle_label, bool with_vehicle) {
    auto date_of = [&](int i) {
        return (i >= 0 && i < static_cast<int>(rows.size())) ? name_date(rows[static_cast<size_t>(i)].date)
                                                            : name_date("");
    };
    const std::string first = date_of(selection.top);
    // A one-row or reversed selection names only the top row. Rows outside the grid are named
    // "--".
    if (selection.bottom <= selection.top) {
        return with_vehicle ? with_vehicle_name(vehicle_label, first, {}) : first;
    }
    const std::string last = date_of(selection.bottom);
    return with_vehicle ? with_vehicle_name(vehicle_label, first, last) : "od " + first + " do " + last;
}

}  // namespace tripdesk::app
