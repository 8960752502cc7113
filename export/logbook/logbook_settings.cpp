/*
 * Fills in only the rule options from the export settings; drive, day files, vehicle, selection
 * and output path stay empty for the caller to add.
 */
#include "export/logbook/logbook_settings.h"

#include "track/day_file_settings.h"

namespace tripdesk::logbook {

LogbookExportOptions logbook_export_settings(const app::Settings& settings) {
    LogbookExportOptions o;
    o.resolution_m = settings.frm_setexp.ResolutionKJ;
    o.ignore_sluz = settings.frm_setexp.IgnoreSluz;
    o.ignore_krat = settings.frm_setexp.IgnoreKrat;
    o.day_file = track::day_file_options(settings);
    return o;
}

}  // namespace tripdesk::logbook
