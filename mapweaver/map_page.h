#pragma once
// The page of one day: title, figures, the interactive map, the SVG sketch
// and the stop table, in one self-contained HTML file.
#include <string>
#include <vector>

#include "mapweaver/day_figures.h"
#include "track/day_track.h"
#include "track/day_stops.h"
#include "mapweaver/tile_source.h"
#include "mapweaver/track_lines.h"

namespace tripdesk::mapweaver {

// Leaflet's script and style, inlined into every page so a page that is
// mailed or moved still has its map library.
struct MapLibrary {
    std::string script;
    std::string style;
};

// Reads leaflet.js and leaflet.css from the folder. Throws IoError naming
// the file when either is missing or unreadable, or could close the page's
// <script> or <style> element early.
MapLibrary load_map_library(const std::string& folder);

struct DayPage {
    std::string vehicle_label;
    std::string date_text;    // empty when the day has no date
    std::string window_text;  // empty for the whole day
    std::vector<track::TrackPoint> points;
    std::vector<LineRun> runs;
    std::vector<track::Stop> stops;
    DayFigures figures;
    std::string map_key;      // a real key selects Google Maps
    TileSource tiles = standard_tile_source();  // the base map of a Leaflet page
};

// The interactive map: Google Maps with a real key, else Leaflet when its
// files are there and a tile source is set, else none (the sketch only).
std::string map_page_html(const DayPage& page, const MapLibrary* leaflet);

}  // namespace tripdesk::mapweaver
