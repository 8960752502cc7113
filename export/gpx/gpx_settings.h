#pragma once
// The GPX export's options and folder taken from the program's settings
// object; the program's menu and the command line both start from these.
#include <string>

#include "export/gpx/gpx_export.h"
#include "settings/settings.h"

namespace tripdesk::gpx {

// GpxSkipPrivate, Koeficient, Force20byte, JournalTimeZone (throws IoError
// when it names no zone).
GpxExportOptions gpx_export_settings(const app::Settings& settings);

// OutputDirGPX (the export creates it when missing).
std::string gpx_output_folder(const app::Settings& settings);

}  // namespace tripdesk::gpx
