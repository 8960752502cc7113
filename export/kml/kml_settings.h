#pragma once
// The KML export's options taken from the program's settings object; the
// program's menu and the command line both start from these.
#include "export/kml/kml_export.h"
#include "settings/settings.h"

namespace tripdesk::kml {

// ResolutionKML, Koeficient, Force20byte.
KmlExportOptions kml_export_settings(const app::Settings& settings);

}  // namespace tripdesk::kml
