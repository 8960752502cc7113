/*
 * Copies the map options out of the program's settings into a MapSettings and works out the folder
 * that holds downloaded tiles.
 */
#include "map/map_settings.h"

#include <cstdlib>

#include "map/attribution.h"
#include "track/day_file_settings.h"

namespace tripdesk::map {

MapSettings map_settings(const app::Settings& settings) {
    const auto& exp = settings.frm_setexp;
    MapSettings s;
    s.tracks.day_file = track::day_file_options(settings);
    // Kept in half hours here; add_day multiplies by 1800, so 2 becomes a shift of 3600 seconds.
    s.tracks.time_off_half_hours = exp.TimeOffMRP;
    s.tracks.min_stop_s = exp.ZastaveniaHTML;
    s.tiles = exp.MapTiles;
    s.tiles_key = exp.MapTilesKey;
    s.attribution = plain_attribution(exp.MapTilesAttribution);
    s.tiles_file = exp.MapTilesFile;
    s.cache_mb = exp.MapTilesCacheMB;
    return s;
}

std::string tile_cache_folder() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    std::string base;
    // A relative or empty XDG_CACHE_HOME is ignored, and with HOME unset or empty the base becomes
    // /tmp/.cache.
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : "/tmp") + "/.cache";
    }
    return base + "/marvek7-tripdesk/tiles/";
}

}  // namespace tripdesk::map
