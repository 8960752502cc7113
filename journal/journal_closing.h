#pragma once
// What every output of the journal states after its rows: the totals per
// category, the odometer at the period's start and end, how many
// corrections the period has, what the profile's required fields lack, and
// the subtotals per month and per day (months whose private kilometres pass
// 500 are marked under the Austrian profile). Texts are Slovak.
#include <optional>
#include <string>
#include <vector>

#include "journal/journal.h"

namespace tripdesk::journal {

// The odometer before the period's first trip and after its last one, when known.
std::optional<double> odometer_period_start(const Journal& journal);
std::optional<double> odometer_period_end(const Journal& journal);

struct Subtotal {
    std::string label;  // "03/2009" or "15/03/2009"
    double total_km = 0.0;
    double business_km = 0.0;
    double private_km = 0.0;
    double commute_km = 0.0;
    bool over_private_limit = false;  // a month of the Austrian profile with more than 500 private km
};
std::vector<Subtotal> month_subtotals(const Journal& journal);
std::vector<Subtotal> day_subtotals(const Journal& journal);
// "03/2009: 12.35 km (služobné 10.00, súkromné 2.35, cesta do práce 0.00)", marked " – súkromné nad 500 km".
std::string subtotal_text(const Subtotal& subtotal);

// The period's corrections: of its trips' values and of its purchases.
int period_corrections(const Journal& journal);

// The totals' lines, then "Mesiace:" with each month and "Dni:" with each day.
std::vector<std::string> closing_lines(const Journal& journal);
// The totals' lines only (totals, commute, odometer, corrections, missing fields).
std::vector<std::string> total_lines(const Journal& journal);

}  // namespace tripdesk::journal
