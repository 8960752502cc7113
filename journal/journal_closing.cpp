/*
 * Builds the closing part of the journal from its trips: the odometer at the period's edges,
 * subtotals per month and per day, the number of corrections, and the Slovak lines that state
 * them. Subtotals add up the trips' raw distance units per category in ordered maps and divide by
 * kUnitsPerKm once per group, so months and days come out in date order. total_lines gives the
 * totals alone; closing_lines adds the month and day lists after them.
 */
#include "journal/journal_closing.h"

#include <map>

#include "common/c_format.h"
#include "journal/journal_cells.h"
#include "journal/journal_profile.h"
#include "track/day_file.h"

namespace tripdesk::journal {

namespace {

// A month is marked only when its private kilometres are strictly greater than this, and only
// under the Austrian profile.
constexpr double kAustrianPrivateLimitKm = 500.0;

// Sums stay in distance units, so each group is divided into kilometres only once; total counts
// every trip, whatever its category.
struct Units {
    double total = 0.0, business = 0.0, private_use = 0.0, commute = 0.0;
    void add(const JournalTrip& trip) {
        total += trip.distance_units;
        switch (trip.category()) {
            case store::TripCategory::business:
                business += trip.distance_units;
                break;
            case store::TripCategory::private_use:
                private_use += trip.distance_units;
                break;
            case store::TripCategory::commute:
                commute += trip.distance_units;
                break;
        }
    }
    // The limit flag starts false; only month_subtotals sets it.
    Subtotal subtotal(std::string label) const {
        return {std::move(label), total / track::kUnitsPerKm, business / track::kUnitsPerKm,
                private_use / track::kUnitsPerKm, commute / track::kUnitsPerKm, false};
    }
};

}  // namespace

// Trips before the first known odometer reading have no start value, so the first trip that has
// one gives the period's start; with no such trip, or no trips at all, the result is empty.
std::optional<double> odometer_period_start(const Journal& journal) {
    for (const JournalTrip& t : journal.trips)
        if (t.odometer_start) return t.odometer_start;
    return std::nullopt;
}

std::optional<double> odometer_period_end(const Journal& journal) {
    // Scans from the last trip back, for the same reason as the start.
    for (auto t = journal.trips.rbegin(); t != journal.trips.rend(); ++t)
        if (t->odometer_end) return t->odometer_end;
    return std::nullopt;
}

std::vector<Subtotal> month_subtotals(const Journal& journal) {
    // Keying on (year, month) keeps months in calendar order across years. For example, March 2009
    // is labelled "03/2009".
    std::map<std::pair<int, unsigned>, Units> months;
    for (const JournalTrip& t : journal.trips)
        months[{static_cast<int>(t.date.year()), static_cast<unsigned>(t.date.month())}].add(t);
    std::vector<Subtotal> found;
    for (const auto& [month, units] : months) {
        Subtotal s = units.subtotal(c_format("%.2u/%d", month.second, month.first));
        s.over_private_limit = journal.profile == Profile::AT && s.private_km > kAustrianPrivateLimitKm;
        found.push_back(std::move(s));
    }
    return found;
}

std::vector<Subtotal> day_subtotals(const Journal& journal) {
    std::map<CalendarDate, Units> days;
    for (const JournalTrip& t : journal.trips) days[t.date].add(t);
    std::vector<Subtotal> found;
    // The default CellFormat writes the date with "/", for example "15/03/2009".
    for (const auto& [day, units] : days) found.push_back(units.subtotal(date_cell(day, {})));
    return found;
}

std::string subtotal_text(const Subtotal& s) {
    std::string text = c_format("%s: %.2f km (služobné %.2f, súkromné %.2f, cesta do práce %.2f)", s.label.c_str(),
                                s.total_km, s.business_km, s.private_km, s.commute_km);
    if (s.over_private_limit) text += " – súkromné nad 500 km";
    return text;
}

int period_corrections(const Journal& journal) {
    // The trips' corrections plus the number of corrections in each purchase's history.
    int corrections = journal.totals.corrections;
    for (const store::PurchaseHistory& h : journal.purchases) corrections += static_cast<int>(h.corrections.size());
    return corrections;
}

std::vector<std::string> total_lines(const Journal& journal) {
    std::vector<std::string> lines{totals_text(journal.totals)};
    // The commute line appears only when there were commute kilometres.
    if (journal.totals.commute_km > 0.0) lines.push_back(c_format("Cesta do práce: %.2f km", journal.totals.commute_km));
    const auto start = odometer_period_start(journal), end = odometer_period_end(journal);
    // The odometer line appears when either end is known; an unknown end is written as "–".
    if (start || end)
        lines.push_back("Stav počítadla na začiatku obdobia: " + (start ? c_format("%.1f km", *start) : "–") +
                        ", na konci obdobia: " + (end ? c_format("%.1f km", *end) : "–"));
    // The corrections line is always written, even when the count is 0.
    lines.push_back(c_format("Opravy v období: %d", period_corrections(journal)));
    if (const std::string missing = missing_text(journal); !missing.empty()) lines.push_back(missing);
    return lines;
}

std::vector<std::string> closing_lines(const Journal& journal) {
    std::vector<std::string> lines = total_lines(journal);
    lines.push_back("Mesiace:");
    for (const Subtotal& s : month_subtotals(journal)) lines.push_back(subtotal_text(s));
    lines.push_back("Dni:");
    for (const Subtotal& s : day_subtotals(journal)) lines.push_back(subtotal_text(s));
    return lines;
}

}  // namespace tripdesk::journal
