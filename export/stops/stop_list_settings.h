#pragma once
// The stop list's options, taken from the program's settings object; the
// program and the command line both use these.
#include "export/stops/stop_list.h"
#include "settings/settings.h"

namespace tripdesk::stops {

// The export settings the stop list reads.
StopListOptions stop_list_options(const app::Settings& settings);

}  // namespace tripdesk::stops
