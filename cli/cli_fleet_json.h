#pragma once
// The fleet overview as `tripdesk fleet --json` prints it: {"from","to",
// "vehicles":[{"label","months":[...]}],"drivers":[{"key","name","months":[...]}],
// "exceptions":[{"kind","vehicle","driver","date","time","place","detail":{...}}]}.
#include <string>

#include "fleet/fleet_report.h"

namespace tripdesk::cli {

std::string fleet_json(const fleet::FleetReport& report);

}  // namespace tripdesk::cli
