#pragma once
// The exceptions of one vehicle in a period:
//   speeding       a spell above the speed limit (the day summaries hold them)
//   after_hours    a trip not private (after the user's corrections) that
//                  departs or arrives outside working hours, local time
//   gap            a day file with records but no trip departure (reason
//                  no_trip), or more than the allowed days without a day
//                  file between two (reason no_day_files)
//   private_limit  a month's private kilometres above the limit
//   odometer       a reading whose distance from the reading before differs
//                  from the GPS kilometres between them by more than 2 %
#include <functional>
#include <string>
#include <vector>

#include "fleet/fleet_report.h"
#include "fleet/vehicle_trips.h"
#include "settings/work_hours.h"
#include "store/odometer.h"

namespace tripdesk::fleet {

struct ExceptionRules {
    SpeedingRule speeding;      // FleetSpeedLimit, FleetSpeedSeconds (the day summaries find the spells)
    app::WorkHours work_hours;  // JournalWorkHours
    int gap_days = 14;          // FleetGapDays
    int private_limit_km = 0;   // FleetPrivateLimit; 0: no limit
};

// How far an odometer's distance may differ from the GPS's, as a share of the GPS's.
constexpr double kOdometerTolerance = 0.02;

struct VehicleRecord {
    std::string label;
    std::vector<CardDay> days;         // date order; may reach beyond the period
    std::vector<FleetTrip> trips;      // card order; may reach beyond the period
    std::vector<store::OdometerReading> readings;  // oldest first
    std::vector<VehicleMonth> months;  // of the period
};

// The key's name on the date where named, else the key text.
using DriverName = std::function<std::string(const std::string& key, const CalendarDate& date)>;

// The exceptions with their positions; their places are named by the caller
// (all of a report's at once).
std::vector<FleetException> vehicle_exceptions(const VehicleRecord& vehicle, const CalendarDate& from,
                                               const CalendarDate& to, const TimeZone& zone,
                                               const ExceptionRules& rules, const DriverName& driver_name);

}  // namespace tripdesk::fleet
