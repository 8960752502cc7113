#pragma once
// A tile's address from the tile template of the settings.
#include <string>
#include <string_view>

#include "map/tile_source.h"

namespace tripdesk::map {

// {z}, {x}, {y} filled, {s} one of a, b, c (spread over the tiles), {r}
// empty (tiles of ordinary density), {key} percent-encoded.
std::string tile_url(std::string_view url_template, const TileKey& key, std::string_view service_key);

// A template the maps may ask: a valid tile template over https, or over
// plain http to a loopback host only (a tile server on this machine).
bool is_usable_tile_template(std::string_view url_template);

}  // namespace tripdesk::map
