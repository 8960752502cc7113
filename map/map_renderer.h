#pragma once
// The one map drawing: the tiles of the view (or, without any, a plain
// background with a coordinate grid), each trip's line in its colour, trip
// starts and ends, the stops as dots, a scale bar, the tiles' credit and a
// one-line note. The window's pane, `tripdesk map` and the journal's PDF all
// draw with it, onto a cairo surface of their own.
#include <cairo.h>

#include <cstddef>
#include <optional>
#include <string>

#include "map/map_tracks.h"
#include "map/map_view.h"
#include "map/tile_images.h"

namespace tripdesk::map {

struct PointRef {
    size_t trip = 0;
    size_t point = 0;
};

struct MapMarks {
    std::optional<size_t> selected_trip;  // drawn wider, over the others
    std::optional<PointRef> point;        // a ring around one track point
};

struct MapTexts {
    std::string attribution;  // plain text, bottom right
    std::string note;         // one line, top left; none when empty
};

// Draws `view` onto `cr` from its origin, one unit a pixel. Tiles come from
// `images` as they are now (fetch them first); the tracks are thinned to what
// a pixel can show at the view's zoom.
void draw_map(cairo_t* cr, const MapView& view, const MapTracks& tracks, TileImages& images, const MapTexts& texts,
              const MapMarks& marks = {});

// The track point nearest to the picture point (x, y) within `radius` pixels.
std::optional<PointRef> point_at(const MapView& view, const MapTracks& tracks, double x, double y, double radius);

}  // namespace tripdesk::map
