#pragma once
// The overview's figures: each vehicle's months and each driver's months,
// added from the trips that depart in the period.
#include <map>
#include <string>
#include <vector>

#include "fleet/fleet_report.h"
#include "fleet/vehicle_trips.h"

namespace tripdesk::fleet {

// "YYYY-MM"
std::string month_text(const CalendarDate& date);

// One row per month from `from`'s to `to`'s, of the trips departing from
// `from` to `to`; kilometres added as the journal's totals add them, so a
// month equals the journal of that month.
std::vector<VehicleMonth> vehicle_months(const std::vector<FleetTrip>& trips, const CalendarDate& from,
                                         const CalendarDate& to);

// Adds a vehicle's trips departing from `from` to `to` to the drivers'
// figures (by key); trips without a driver key (files of 20-byte records)
// belong to no driver.
void add_driver_months(std::map<std::string, DriverFigures>& drivers, const std::string& vehicle,
                       const std::vector<FleetTrip>& trips, const CalendarDate& from, const CalendarDate& to);

}  // namespace tripdesk::fleet
