#include "export/gpx/gpx_settings.h"

#include "track/day_file_settings.h"

namespace tripdesk::gpx {

GpxExportOptions gpx_export_settings(const app::Settings& settings) {
    GpxExportOptions o;
    o.skip_private = settings.frm_setexp.GpxSkipPrivate;
    o.day_file = track::day_file_options(settings);
    o.zone = TimeZone::load(settings.frm_setexp.JournalTimeZone);
    return o;
}

std::string gpx_output_folder(const app::Settings& settings) {
    return settings.frm_setexp.OutputDirGPX;
}

}  // namespace tripdesk::gpx
