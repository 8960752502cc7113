#pragma once
// The base map of the map pages: a tile URL template in the map library's
// form ({z}, {x}, {y}, optionally {s}, {r} and {key}), or the word "none"
// for pages with the track sketch only. The settings, the export settings
// window and the converter all judge a template by these rules.
#include <string>
#include <string_view>

namespace tripdesk::app {

// OpenStreetMap's standard tile servers and the attribution they ask for.
inline constexpr const char* kStandardMapTiles = "https://tile.openstreetmap.org/{z}/{x}/{y}.png";
inline constexpr const char* kStandardMapTilesAttribution =
    "&copy; <a href=\"https://www.openstreetmap.org/copyright\">OpenStreetMap</a> contributors";
inline constexpr const char* kNoMapTiles = "none";

// "none" in any letter case, blanks around it allowed.
bool is_no_map_tiles(std::string_view setting);

// An http:// or https:// URL that holds {z}, {x} and {y}, no placeholder but
// those and {s}, {r}, {key}, and nothing that would end or break the URL in a
// page (blanks, quotes, angle brackets, backslashes, control characters).
bool is_tile_template(std::string_view text);

// The template the pages use for a setting: the setting itself, or the
// standard template when it is blank.
std::string effective_map_tiles(const std::string& setting);

}  // namespace tripdesk::app
