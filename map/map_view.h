#pragma once
// What part of the world a map shows: a whole zoom level (tiles stay sharp),
// the world point at the picture's centre and the picture's size.
#include "map/mercator.h"

namespace tripdesk::map {

struct WorldBounds {
    double min_x = 1.0, min_y = 1.0, max_x = 0.0, max_y = 0.0;
    bool empty() const { return min_x > max_x; }
    void add(WorldPoint p);
};

struct MapView {
    int width = 0;
    int height = 0;
    int zoom = 0;
    WorldPoint centre{0.5, 0.5};

    double scale() const { return world_pixels(zoom); }
    // Picture pixels of a world point, and back.
    double px(WorldPoint p) const { return (p.x - centre.x) * scale() + width / 2.0; }
    double py(WorldPoint p) const { return (p.y - centre.y) * scale() + height / 2.0; }
    WorldPoint world_at(double x, double y) const;
};

// The highest zoom at which `bounds` fits the picture with a margin, at most
// `max_zoom`; the whole world for empty bounds.
MapView fit_view(const WorldBounds& bounds, int width, int height, int max_zoom = 17);

// `steps` zoom levels in (positive) or out, the world point under the picture
// point (at_x, at_y) staying where it is.
MapView zoomed(const MapView& view, int steps, double at_x, double at_y);

// The picture moved by (dx, dy) pixels, as a drag moves it.
MapView panned(const MapView& view, double dx, double dy);

// The view with the same zoom and size centred on `p`.
MapView centred(const MapView& view, WorldPoint p);

}  // namespace tripdesk::map
