/*
 * Turns one journal trip into the text of each column: times as hours and minutes, dates through
 * csv_date, kilometres and odometer values through csv_decimal, and drivers and notes through
 * fill_in templates. row_cells puts the cells together in the order of the Column enum, and
 * totals_text builds the totals line from JournalTotals. The CellFormat passed in sets the
 * separators and words, so the same trip can come out differently on screen and in the CSV file.
 */
#include "journal/journal_cells.h"

#include "common/c_format.h"
#include "common/csv_text.h"
#include "common/fill_in.h"

namespace tripdesk::journal {

// Seconds are cut off, not rounded: 3725 seconds gives "01:02".
std::string time_cell(const std::optional<int>& seconds) {
    if (!seconds) return {};
    return c_format("%.2d:%.2d", *seconds / 3600, *seconds / 60 % 60);
}

std::string arrival_cell(const JournalTrip& trip, const CellFormat& format) {
    std::string time = time_cell(trip.end_seconds);
    // Without an end time the cell stays empty, so no date is shown alone; the date is added only
    // when the trip arrives on a later date than it departs.
    if (time.empty() || !trip.crosses_midnight()) return time;
    return date_cell(*trip.end_date, format) + " " + time;
}

std::string driver_cell(const JournalTrip& trip, const std::string& unnamed_driver) {
    // A stored name wins over the key; the key alone is put into the template's %1.
    if (trip.driver) return *trip.driver;
    if (trip.driver_key) return fill_in(unnamed_driver, {*trip.driver_key});
    return {};
}

std::string note_cell(const JournalTrip& trip, const CellFormat& format, std::string_view text) {
    if (!trip.odometer_set) return {};
    // %1 is the reading and %2 the value the odometer had before it, both with one decimal.
    return fill_in(text, {odometer_cell(trip.odometer_set->km, format), odometer_cell(trip.odometer_set->was, format)});
}

std::string category_cell(store::TripCategory category, const KindWords& words) {
    switch (category) {
        case store::TripCategory::private_use:
            return words.private_trip;
        case store::TripCategory::commute:
            return words.commute_trip;
        case store::TripCategory::business:
            break;
    }
    // Business trips, and any category not listed above, get the business word.
    return words.business_trip;
}

std::string kind_cell(const JournalTrip& trip, const KindWords& words) {
    std::string text = category_cell(trip.category(), words);
    if (trip.corrected()) text += " (" + words.corrected + ")";
    return text;
}

std::string km_cell(double km, const CellFormat& format) { return csv_decimal(km, 2, format.decimal_separator); }

std::string odometer_cell(const std::optional<double>& km, const CellFormat& format) {
    return km ? csv_decimal(*km, 1, format.decimal_separator) : std::string();
}

std::string date_cell(const CalendarDate& date, const CellFormat& format) {
    return csv_date(static_cast<int>(static_cast<unsigned>(date.day())),
                    static_cast<int>(static_cast<unsigned>(date.month())), static_cast<int>(date.year()),
                    format.date_separator);
}

// The order must match the Column enum and kColumnCount, because callers index the array by
// column.
std::array<std::string, kColumnCount> row_cells(const JournalTrip& trip, const CellFormat& format) {
    return {date_cell(trip.date, format),
            time_cell(trip.start_seconds),
            arrival_cell(trip, format),
            trip.from,
            trip.to,
            trip.purpose,
            km_cell(trip.km(), format),
            odometer_cell(trip.odometer_start, format),
            odometer_cell(trip.odometer_end, format),
            driver_cell(trip, format.unnamed_driver),
            kind_cell(trip, format.kind)};
}

std::string totals_text(const JournalTotals& t, std::string_view text, std::string_view unnamed) {
    // The three distances get two decimals and the share gets one.
    std::string line = fill_in(text, {c_format("%.2f", t.total_km), c_format("%.2f", t.business_km),
                                      c_format("%.2f", t.private_km), c_format("%.1f", t.business_share_percent)});
    // The unnamed-drivers addition appears only when at least one key has no name.
    if (t.unnamed_drivers > 0) line += ", " + fill_in(unnamed, {std::to_string(t.unnamed_drivers)});
    return line;
}

}  // namespace tripdesk::journal
