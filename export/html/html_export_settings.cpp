/*
 * Copies the HTML export's fields from the settings object, mostly from frm_setexp; the Google
 * Maps key comes from frm_setprg and the 20-byte switch comes from frm_main.
 */
#include "export/html/html_export_settings.h"

namespace tripdesk::html {

HtmlExportSettings html_export_settings(const app::Settings& settings) {
    HtmlExportSettings s;
    s.output_dir = settings.frm_setexp.OutputDirHTML;
    s.resolution_m = settings.frm_setexp.ResolutionHTML;
    s.min_stop_s = settings.frm_setexp.ZastaveniaHTML;
    s.time_off_mrp = settings.frm_setexp.TimeOffMRP;
    s.gmaps_key = settings.frm_setprg.GmapsKey;
    s.email = settings.frm_setexp.EmailHTML;
    s.force20byte = settings.frm_main.Force20byte;
    s.map_tiles = settings.frm_setexp.MapTiles;
    s.map_tiles_attribution = settings.frm_setexp.MapTilesAttribution;
    s.map_tiles_key = settings.frm_setexp.MapTilesKey;
    return s;
}

}  // namespace tripdesk::html
