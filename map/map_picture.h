#pragma once
// A selection's map as a PNG picture without a display: the view fitted to
// the tracks, the tiles fetched, drawn once.
#include <string>

#include "map/map_tracks.h"
#include "map/tile_source.h"

namespace tripdesk::map {

inline constexpr int kMaxPictureSide = 8192;

struct MapPicture {
    int width = 1024;
    int height = 768;
};

// The PNG file's bytes. `tiles` may be null (no tiles: the coordinate grid);
// its note, if any, is drawn on the map and returned in `note`, its credit
// under the tiles.
std::string map_png(const MapTracks& tracks, const MapPicture& picture, TileSource* tiles, std::string& note);

// Writes the picture to `path` atomically; throws IoError.
void write_map_png(const std::string& path, const MapTracks& tracks, const MapPicture& picture, TileSource* tiles,
                   std::string& note);

}  // namespace tripdesk::map
