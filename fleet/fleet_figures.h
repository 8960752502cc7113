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
// Every month from `from`'s to `to`'s; none when `to` is before `from`.
std::vector<std::string> months_between(const CalendarDate& from, const CalendarDate& to);

// One row per month of `months`; kilometres added as the journal's totals add
// them, so a month equals the journal of that month.
std::vector<VehicleMonth> vehicle_months(const std::vector<FleetTrip>& trips, const std::vector<std::string>& months);

// Adds a vehicle's trips to the drivers' figures (by key); trips without a
// driver key (files of 20-byte records) belong to no driver.
void add_driver_months(std::map<std::string, DriverFigures>& drivers, const std::string& vehicle,
                       const std::vector<FleetTrip>& trips);

}  // namespace tripdesk::fleet
