#pragma once
// The maps' options read from the settings: what the tracks show (the map
// pages' stop length and time offset) and where the tiles come from.
#include <string>

#include "map/map_tracks.h"
#include "settings/settings.h"

namespace tripdesk::map {

struct MapSettings {
    MapTrackOptions tracks;
    std::string tiles;        // MapTiles: a template, "none", or blank for the standard tiles
    std::string tiles_key;    // MapTilesKey: fills {key}
    std::string attribution;  // MapTilesAttribution as plain text
    std::string tiles_file;   // MapTilesFile: the offline pack; empty: none
    int cache_mb = 500;       // MapTilesCacheMB
};

MapSettings map_settings(const app::Settings& settings);

// The folder of downloaded tiles: $XDG_CACHE_HOME/marvek7-tripdesk/tiles/
// (an absolute XDG_CACHE_HOME only), else ~/.cache/marvek7-tripdesk/tiles/;
// ends with "/".
std::string tile_cache_folder();

}  // namespace tripdesk::map
