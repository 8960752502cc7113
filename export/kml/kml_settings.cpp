/*
 * Fills the KML options from settings: the resolution plus the day-file reading options; the rest
 * stays default.
 */
#include "export/kml/kml_settings.h"

#include "track/day_file_settings.h"

namespace tripdesk::kml {

KmlExportOptions kml_export_settings(const app::Settings& settings) {
    KmlExportOptions o;
    o.resolution_m = settings.frm_setexp.ResolutionKML;
    o.day_file = track::day_file_options(settings);
    return o;
}

}  // namespace tripdesk::kml
