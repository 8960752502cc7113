/*
 * Builds the two sheets of the trip-record workbook from a Journal and hands them to write_xlsx:
 * trips first, then purchases. Each sheet opens with the same vehicle and company block plus an
 * empty row, then the headings, one row per trip or purchase, an empty separator row and the
 * closing or total text lines. Dates and times are written as spreadsheet serial numbers with a
 * number format, so the cells hold real dates and times rather than text.
 */
#include "journal/journal_xlsx.h"

#include <chrono>

#include "common/file_system.h"
#include "common/xlsx_book.h"
#include "journal/journal_cells.h"
#include "journal/journal_closing.h"
#include "journal/journal_purchases.h"
#include "journal/record_cells.h"

namespace tripdesk::journal {

namespace {

constexpr const char* kDate = "dd.mm.yyyy";
constexpr const char* kTime = "hh:mm";
constexpr const char* kDateTime = "dd.mm.yyyy hh:mm";

// An empty string gives a default, empty cell instead of a text cell holding "".
XlsxCell text(std::string value) {
    if (value.empty()) return {};
    return {std::move(value)};
}

XlsxCell number(double value, const char* format) { return {value, format}; }

// Days since 30 December 1899, as spreadsheets count dates.
double serial(const CalendarDate& date) {
    using namespace std::chrono;
    // Example: 31 December 1899 gives 1 and 1 January 1900 gives 2; the sys_days difference counts
    // whole days.
    constexpr CalendarDate kEpoch{year(1899), December, day(30)};
    return static_cast<double>((sys_days(date) - sys_days(kEpoch)).count());
}

// The vehicle and company block, then an empty row.
std::vector<std::vector<XlsxCell>> header_block(const Journal& journal) {
    std::vector<std::vector<XlsxCell>> rows;
    for (const auto& [label, value] : record_header(journal)) rows.push_back({text(label), text(value)});
    rows.emplace_back();
    return rows;
}

XlsxSheet trips_sheet(const Journal& journal) {
    XlsxSheet s;
    s.name = "Kniha jázd";
    s.above = header_block(journal);
    s.headings.assign(kRecordHeadings.begin(), kRecordHeadings.end());
    s.column_widths = {10, 11, 11, 16, 22, 24, 22, 24, 24, 9, 12, 12, 14, 60};
    for (const JournalTrip& t : journal.trips) {
        std::vector<XlsxCell> row;
        // A trip without a sequence number gets a blank first cell.
        row.push_back(t.seq ? number(static_cast<double>(*t.seq), "0") : XlsxCell{});
        row.push_back(number(serial(t.date), kDate));
        // A time of day is a fraction of a day: 8:30, which is 30600 seconds, becomes 30600 /
        // 86400 = 0.354166…
        row.push_back(t.start_seconds ? number(*t.start_seconds / 86400.0, kTime) : XlsxCell{});
        // A missing end time leaves the cell blank. An end on a later date adds the end date's
        // serial to the day fraction, so that one cell shows both date and time. Otherwise the
        // cell shows only the time, like the start.
        if (!t.end_seconds)
            row.emplace_back();
        else if (t.crosses_midnight())
            row.push_back(number(serial(*t.end_date) + *t.end_seconds / 86400.0, kDateTime));
        else
            row.push_back(number(*t.end_seconds / 86400.0, kTime));
        row.push_back(text(driver_cell(t)));
        row.push_back(text(t.purpose));
        row.push_back(text(t.partner));
        row.push_back(text(t.from));
        row.push_back(text(t.to));
        // Km is always written; only the odometer readings may be blank.
        row.push_back(number(t.km(), "0.00"));
        row.push_back(t.odometer_start ? number(*t.odometer_start, "0.0") : XlsxCell{});
        row.push_back(t.odometer_end ? number(*t.odometer_end, "0.0") : XlsxCell{});
        row.push_back(text(category_word(t.category())));
        row.push_back(text(corrections_cell(t)));
        s.rows.push_back(std::move(row));
    }
    // The separator row is added even when there are no trips, unlike on the purchases sheet.
    s.rows.emplace_back();
    for (const std::string& line : closing_lines(journal)) s.rows.push_back({text(line)});
    return s;
}

XlsxSheet purchases_sheet(const Journal& journal) {
    XlsxSheet s;
    s.name = "Nákupy";
    s.above = header_block(journal);
    s.headings.assign(kPurchaseHeadings.begin(), kPurchaseHeadings.end());
    s.column_widths = {8, 11, 11, 10, 9, 13, 10, 40, 60};
    for (const store::PurchaseHistory& h : journal.purchases) {
        const store::Purchase& p = h.purchase;
        s.rows.push_back({number(static_cast<double>(p.number), "0"), number(serial(p.date), kDate),
                          text(purchase_kind_word(p.kind)), number(p.quantity, "0.00"), text(p.unit),
                          number(p.net, "0.00"), number(p.vat, "0.00"), text(p.text),
                          text(purchase_corrections_cell(h))});
    }
    // Without purchases, the total lines follow the headings directly, with no empty row between.
    if (!journal.purchases.empty()) s.rows.emplace_back();
    for (const std::string& line : purchase_total_lines(journal)) s.rows.push_back({text(line)});
    return s;
}

}  // namespace

// Missing folders are created first. Both sheets are built completely before write_xlsx receives
// them.
void write_journal_xlsx(const std::string& path, const Journal& journal) {
    create_parent_folder(path);
    write_xlsx(path, {trips_sheet(journal), purchases_sheet(journal)});
}

}  // namespace tripdesk::journal
