#pragma once
// The fleet overview as the program's settings ask for it, for the window and
// the command line alike: the day files read with Koeficient and Force20byte,
// local times of JournalTimeZone, working hours of JournalWorkHours, the
// limits of FleetSpeedLimit, FleetSpeedSeconds, FleetGapDays and
// FleetPrivateLimit; the monthly report's files in OutputDirFleet.
#include <string>
#include <vector>

#include "fleet/fleet_build.h"
#include "settings/settings.h"

namespace tripdesk::fleet {

// Throws IoError when JournalTimeZone names no zone or JournalWorkHours is
// not of the form "Mon-Fri 07:00-18:00".
FleetRequest fleet_request(const app::Settings& settings, std::vector<FleetCard> cards, const CalendarDate& from,
                           const CalendarDate& to);

// OutputDirFleet, created with its missing parents; throws IoError when it cannot be.
std::string fleet_output_folder(const app::Settings& settings);

// "Vozovy_park_2026-03": the monthly report's files without their extension.
std::string monthly_report_name(const std::string& month);
// The files of a period: a whole month's as the monthly report's, else
// "Vozovy_park_2026-03-05_2026-04-20".
std::string report_name(const CalendarDate& from, const CalendarDate& to);

}  // namespace tripdesk::fleet
