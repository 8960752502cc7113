/*
 * Turns a vehicle's trips into monthly figures. Trips departing in the period are put in one
 * bucket per calendar month, and each bucket is summed through journal::totals_of so its
 * kilometres match the journal. It also records the trip count, distinct days, driver keys, top
 * speed and driving time. add_driver_months groups the same trips by driver key and month and adds
 * them into a map shared across vehicles, keeping each driver's months in order.
 */
#include "fleet/fleet_figures.h"

#include <algorithm>
#include <set>

#include "common/c_format.h"

namespace tripdesk::fleet {

namespace {

int month_number(const CalendarDate& d) {
    // Consecutive months differ by one even across a year: December 2023 gives 2023*12+11 and
    // January 2024 gives 2024*12+0.
    return static_cast<int>(d.year()) * 12 + static_cast<int>(static_cast<unsigned>(d.month())) - 1;
}

// The trips of each month from `from`'s to `to`'s that depart in the period,
// in card order; one pass over the trips.
std::vector<std::vector<const FleetTrip*>> trips_by_month(const std::vector<FleetTrip>& trips, const CalendarDate& from,
                                                          const CalendarDate& to) {
    const int first = month_number(from);
    // There are no buckets when to is before from. 15 November to 10 February gives 4. The date
    // filter keeps each index within range.
    std::vector<std::vector<const FleetTrip*>> months(to < from ? 0 : static_cast<size_t>(month_number(to) - first + 1));
    for (const FleetTrip& t : trips)
        if (t.row.date >= from && t.row.date <= to) months[static_cast<size_t>(month_number(t.row.date) - first)].push_back(&t);
    return months;
}

std::vector<journal::JournalTrip> rows_of(const std::vector<const FleetTrip*>& trips) {
    std::vector<journal::JournalTrip> rows;
    rows.reserve(trips.size());
    for (const FleetTrip* t : trips) rows.push_back(t->row);
    return rows;
}

std::vector<std::string> sorted(const std::set<std::string>& items) { return {items.begin(), items.end()}; }

}  // namespace

std::string month_text(const CalendarDate& date) {
    // Gives "YYYY-MM", with the year padded to four digits and the month to two.
    return c_format("%04d-%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()));
}

std::vector<VehicleMonth> vehicle_months(const std::vector<FleetTrip>& trips, const CalendarDate& from,
                                         const CalendarDate& to) {
    std::vector<VehicleMonth> result;
    const auto by_month = trips_by_month(trips, from, to);
    // `month` advances in step with the buckets from from's month, so empty months still get a
    // row.
    std::chrono::year_month month = from.year() / from.month();
    for (const std::vector<const FleetTrip*>& in_month : by_month) {
        VehicleMonth m;
        m.month = month_text(month / std::chrono::day(1));
        month += std::chrono::months(1);
        const journal::JournalTotals totals = journal::totals_of(rows_of(in_month));
        m.km = totals.total_km;
        m.business_km = totals.business_km;
        m.private_km = totals.private_km;
        m.commute_km = totals.commute_km;
        m.trips = static_cast<int>(in_month.size());
        // The day count is the number of distinct local departure dates, not the length of the
        // trips.
        std::set<CalendarDate> days;
        std::set<std::string> drivers;
        for (const FleetTrip* t : in_month) {
            days.insert(t->row.date);
            if (t->row.driver_key) drivers.insert(*t->row.driver_key);
            m.max_speed = std::max(m.max_speed, t->row.max_speed);
            // Driving time counts only trips with both ends known and the end after the start.
            if (t->start && t->end && t->end->utc > t->start->utc) m.driving_s += t->end->utc - t->start->utc;
        }
        m.days = static_cast<int>(days.size());
        m.drivers = sorted(drivers);
        result.push_back(std::move(m));
    }
    return result;
}

void add_driver_months(std::map<std::string, DriverFigures>& drivers, const std::string& vehicle,
                       const std::vector<FleetTrip>& trips, const CalendarDate& from, const CalendarDate& to) {
    // Per key and month, the trips in card order, so kilometres add as in vehicle_months.
    std::map<std::pair<std::string, int>, std::vector<const FleetTrip*>> groups;
    for (const FleetTrip& t : trips)
        if (t.row.driver_key && t.row.date >= from && t.row.date <= to)
            groups[{*t.row.driver_key, month_number(t.row.date)}].push_back(&t);
    for (const auto& [key_month, in_group] : groups) {
        const std::string& key = key_month.first;
        // All trips in a group share one month, so the first trip's date names it.
        const std::string month = month_text(in_group.front()->row.date);
        DriverFigures& driver = drivers[key];
        driver.key = key;
        auto m = std::find_if(driver.months.begin(), driver.months.end(),
                              [&](const DriverMonth& d) { return d.month == month; });
        if (m == driver.months.end()) {
            DriverMonth added;
            added.month = month;
            // Inserting at upper_bound keeps the months ascending. "YYYY-MM" text sorts in
            // calendar order.
            m = driver.months.insert(std::upper_bound(driver.months.begin(), driver.months.end(), month,
                                                      [](const std::string& a, const DriverMonth& b) { return a < b.month; }),
                                     std::move(added));
        }
        const journal::JournalTotals totals = journal::totals_of(rows_of(in_group));
        // The figures add with += because another vehicle may already have filled this driver's
        // month. The driver month is then the sum of per-vehicle totals.
        m->km += totals.total_km;
        m->business_km += totals.business_km;
        m->private_km += totals.private_km;
        m->commute_km += totals.commute_km;
        m->trips += static_cast<int>(in_group.size());
        // Each vehicle is listed once per driver month, and the list is kept sorted.
        if (std::find(m->vehicles.begin(), m->vehicles.end(), vehicle) == m->vehicles.end()) {
            m->vehicles.push_back(vehicle);
            std::sort(m->vehicles.begin(), m->vehicles.end());
        }
    }
}

}  // namespace tripdesk::fleet
