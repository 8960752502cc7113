#pragma once
// The logbook export's options taken from the program's settings object; the
// program's menu and the command line both start from these and add the
// selection (drive, day files, vehicle, names).
#include "export/logbook/logbook_export.h"
#include "settings/settings.h"

namespace tripdesk::logbook {

// ResolutionKJ, IgnoreSluz, IgnoreKrat, Koeficient, Force20byte.
LogbookExportOptions logbook_export_settings(const app::Settings& settings);

}  // namespace tripdesk::logbook
