/*
 * Keeps a map's view as a zoom, a world-space centre and a picture size, and derives new views
 * from it: fitting bounds, zooming around a picture point, panning and centring. Every function
 * returns a changed copy. zoomed, panned and centred clamp the new centre to the unit square of
 * world coordinates.
 */
#include "map/map_view.h"

#include <algorithm>

namespace tripdesk::map {

namespace {
// Pixels kept free around a fitted track, so its ends and markers show whole.
constexpr double kFitMargin = 24.0;

// The centre stays on the world's square.
WorldPoint held(WorldPoint p) { return {std::clamp(p.x, 0.0, 1.0), std::clamp(p.y, 0.0, 1.0)}; }
}  // namespace

void WorldBounds::add(WorldPoint p) {
    min_x = std::min(min_x, p.x);
    min_y = std::min(min_y, p.y);
    max_x = std::max(max_x, p.x);
    max_y = std::max(max_y, p.y);
}

WorldPoint MapView::world_at(double x, double y) const {
    return {centre.x + (x - width / 2.0) / scale(), centre.y + (y - height / 2.0) / scale()};
}

MapView fit_view(const WorldBounds& bounds, int width, int height, int max_zoom) {
    MapView view;
    view.width = width;
    view.height = height;
    // Empty bounds keep zoom 0 and the centre at (0.5, 0.5), which shows the whole world.
    if (bounds.empty()) return view;
    view.centre = {(bounds.min_x + bounds.max_x) / 2.0, (bounds.min_y + bounds.max_y) / 2.0};
    // A picture smaller than the two margins counts as one pixel of room rather than zero or less.
    const double room_x = std::max(1.0, width - 2 * kFitMargin);
    const double room_y = std::max(1.0, height - 2 * kFitMargin);
    view.zoom = std::clamp(max_zoom, 0, kMaxZoom);
    // Steps down from the highest allowed zoom until both spans fit, and stops at zoom 0 either
    // way. For a span of 0.001 in 452 pixels of room, zoom 11 gives 524 pixels, which is too wide,
    // and zoom 10 gives 262, which fits.
    while (view.zoom > 0 && ((bounds.max_x - bounds.min_x) * view.scale() > room_x ||
                             (bounds.max_y - bounds.min_y) * view.scale() > room_y)) {
        --view.zoom;
    }
    return view;
}

MapView zoomed(const MapView& view, int steps, double at_x, double at_y) {
    MapView z = view;
    z.zoom = std::clamp(view.zoom + steps, 0, kMaxZoom);
    const WorldPoint under = view.world_at(at_x, at_y);
    // The centre is solved from world_at, so the world point under (at_x, at_y) lands on the same
    // pixel at the new scale.
    z.centre = held({under.x - (at_x - view.width / 2.0) / z.scale(), under.y - (at_y - view.height / 2.0) / z.scale()});
    return z;
}

MapView panned(const MapView& view, double dx, double dy) {
    MapView p = view;
    p.centre = held({view.centre.x - dx / view.scale(), view.centre.y - dy / view.scale()});
    return p;
}

MapView centred(const MapView& view, WorldPoint p) {
    MapView c = view;
    c.centre = held(p);
    return c;
}

}  // namespace tripdesk::map
