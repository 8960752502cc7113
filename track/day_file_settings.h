#pragma once
// How day files are read, as the program's settings say: every export and
// the scans take these two keys from one place.
#include "settings/settings.h"
#include "track/day_file.h"

namespace tripdesk::track {

// [FRM_MAIN] Koeficient and Force20byte.
DayFileOptions day_file_options(const app::Settings& settings);

}  // namespace tripdesk::track
