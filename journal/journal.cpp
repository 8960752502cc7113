/*
 * Gives a trip's kilometres and adds the journal's totals, summing raw units per day file and
 * dividing once per day.
 */
#include "journal/journal.h"

#include <set>

#include "track/day_file.h"

namespace tripdesk::journal {

double JournalTrip::km() const { return distance_units / track::kUnitsPerKm; }

JournalTotals totals_of(const std::vector<JournalTrip>& trips) {
    JournalTotals t;
    // Each pass of the outer loop consumes one run of adjacent trips with the same day_file,
    // because the inner loop advances i. Card order keeps a day's trips together.
    for (size_t i = 0; i < trips.size();) {
        double day_units = 0.0, day_private_units = 0.0, day_business_units = 0.0, day_commute_units = 0.0;
        const CalendarDate day = trips[i].day_file;
        for (; i < trips.size() && trips[i].day_file == day; ++i) {
            const JournalTrip& trip = trips[i];
            day_units += trip.distance_units;
            // Each trip's units go to exactly one of the three category sums.
            switch (trip.category()) {
                case store::TripCategory::business:
                    day_business_units += trip.distance_units;
                    break;
                case store::TripCategory::private_use:
                    day_private_units += trip.distance_units;
                    break;
                case store::TripCategory::commute:
                    day_commute_units += trip.distance_units;
                    break;
            }
            t.corrections += static_cast<int>(trip.corrections.size());
        }
        // Dividing each day's summed units once, rather than each trip, matches the grid's per-day
        // rounding.
        t.total_km += day_units / track::kUnitsPerKm;
        t.private_km += day_private_units / track::kUnitsPerKm;
        t.business_km += day_business_units / track::kUnitsPerKm;
        t.commute_km += day_commute_units / track::kUnitsPerKm;
    }
    // With nothing driven the share stays 0 instead of dividing by zero.
    if (t.total_km > 0.0) t.business_share_percent = t.business_km / t.total_km * 100.0;
    std::set<std::string> unnamed;
    // The set counts each key once, however many of its trips lack a name.
    for (const JournalTrip& trip : trips)
        if (trip.driver_key && !trip.driver) unnamed.insert(*trip.driver_key);
    t.unnamed_drivers = static_cast<int>(unnamed.size());
    return t;
}

}  // namespace tripdesk::journal
