#include "fleet/fleet_figures.h"

#include <algorithm>
#include <set>

#include "common/c_format.h"

namespace tripdesk::fleet {

namespace {

// The trips of one month, in card order.
std::vector<journal::JournalTrip> rows_of_month(const std::vector<FleetTrip>& trips, const std::string& month) {
    std::vector<journal::JournalTrip> rows;
    for (const FleetTrip& t : trips)
        if (month_text(t.row.date) == month) rows.push_back(t.row);
    return rows;
}

std::vector<std::string> sorted(const std::set<std::string>& items) { return {items.begin(), items.end()}; }

}  // namespace

std::string month_text(const CalendarDate& date) {
    return c_format("%04d-%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()));
}

std::vector<std::string> months_between(const CalendarDate& from, const CalendarDate& to) {
    std::vector<std::string> months;
    if (to < from) return months;
    for (std::chrono::year_month m = from.year() / from.month(); m <= to.year() / to.month();
         m += std::chrono::months(1))
        months.push_back(month_text(m / std::chrono::day(1)));
    return months;
}

std::vector<VehicleMonth> vehicle_months(const std::vector<FleetTrip>& trips, const std::vector<std::string>& months) {
    std::vector<VehicleMonth> result;
    for (const std::string& month : months) {
        VehicleMonth m;
        m.month = month;
        const std::vector<journal::JournalTrip> rows = rows_of_month(trips, month);
        const journal::JournalTotals totals = journal::totals_of(rows);
        m.km = totals.total_km;
        m.business_km = totals.business_km;
        m.private_km = totals.private_km;
        m.trips = static_cast<int>(rows.size());
        std::set<CalendarDate> days;
        std::set<std::string> drivers;
        for (const journal::JournalTrip& r : rows) {
            days.insert(r.date);
            if (r.driver_key) drivers.insert(*r.driver_key);
            m.max_speed = std::max(m.max_speed, r.max_speed);
        }
        for (const FleetTrip& t : trips)
            if (t.start && t.end && t.end->utc > t.start->utc && month_text(t.row.date) == month)
                m.driving_s += t.end->utc - t.start->utc;
        m.days = static_cast<int>(days.size());
        m.drivers = sorted(drivers);
        result.push_back(std::move(m));
    }
    return result;
}

void add_driver_months(std::map<std::string, DriverFigures>& drivers, const std::string& vehicle,
                       const std::vector<FleetTrip>& trips) {
    // Per key and month, the trips in card order, so kilometres add as in vehicle_months.
    std::map<std::pair<std::string, std::string>, std::vector<journal::JournalTrip>> groups;
    for (const FleetTrip& t : trips)
        if (t.row.driver_key) groups[{*t.row.driver_key, month_text(t.row.date)}].push_back(t.row);
    for (const auto& [key_month, rows] : groups) {
        const auto& [key, month] = key_month;
        DriverFigures& driver = drivers[key];
        driver.key = key;
        auto m = std::find_if(driver.months.begin(), driver.months.end(),
                              [&](const DriverMonth& d) { return d.month == month; });
        if (m == driver.months.end()) {
            m = driver.months.insert(std::upper_bound(driver.months.begin(), driver.months.end(), month,
                                                      [](const std::string& a, const DriverMonth& b) { return a < b.month; }),
                                     DriverMonth{month});
        }
        const journal::JournalTotals totals = journal::totals_of(rows);
        m->km += totals.total_km;
        m->business_km += totals.business_km;
        m->private_km += totals.private_km;
        m->trips += static_cast<int>(rows.size());
        if (std::find(m->vehicles.begin(), m->vehicles.end(), vehicle) == m->vehicles.end()) {
            m->vehicles.push_back(vehicle);
            std::sort(m->vehicles.begin(), m->vehicles.end());
        }
    }
}

}  // namespace tripdesk::fleet
