/*
 * Draws the map with cairo, each layer over the last: background, then tiles or, when none were
 * drawn, a degree grid, then the trips with the selected one on top. Start, end and stop dots, a
 * ring round one point, the scale bar, and finally the credit and note boxes follow. Positions
 * come from world coordinates times view.scale(), shifted so the view's centre lands mid-picture.
 * point_at uses the same projection and the same off-view test to find the track point under a
 * click.
 */
#include "map/map_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "track/track_colours.h"

namespace tripdesk::map {

namespace {

struct Rgb {
    double r, g, b;
};

// Reads "#rrggbb" after the '#' into channels from 0 to 1; for example, "#ff8000" gives (1, 0.502,
// 0). Text that does not parse leaves black.
Rgb rgb(const char* hex) {
    unsigned v = 0;
    std::sscanf(hex + 1, "%6x", &v);
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

void set_colour(cairo_t* cr, const char* hex, double alpha = 1.0) {
    const Rgb c = rgb(hex);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

constexpr const char* kBackground = "#e9ecef";
constexpr const char* kGridColour = "#adb5bd";
constexpr const char* kTextColour = "#212529";
constexpr const char* kEndColour = "#212529";
constexpr const char* kNoteColour = "#a61e4d";

void font(cairo_t* cr, double size, bool bold = false) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

// Text on a pale box; (x, y) is the box's top-left corner, or its top-right
// corner when `right` is set.
void boxed_text(cairo_t* cr, const std::string& text, double x, double y, double size, const char* colour,
                bool right = false) {
    font(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    const double pad = 3.0;
    // The box is the text's advance plus 3 pixels on each side, and 1.25 × size plus 6 high. At
    // size 10 that is 18.5 pixels, so the credit placed at height − 19 ends half a pixel above the
    // bottom edge.
    const double w = ext.x_advance + 2 * pad;
    const double h = size * 1.25 + 2 * pad;
    if (right) x -= w;
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_fill(cr);
    set_colour(cr, colour);
    cairo_move_to(cr, x + pad, y + pad + size);
    cairo_show_text(cr, text.c_str());
}

// Returns how many tiles were drawn.
int draw_tiles(cairo_t* cr, const MapView& view, TileImages& images) {
    int drawn = 0;
    for (const TileKey& k : visible_tiles(view)) {
        cairo_surface_t* s = images.find(k);
        if (!s) continue;
        // This is the tile's left edge in world pixels, moved so the view's centre falls
        // mid-picture. Rounding it below puts tile edges on whole pixels.
        const double x = k.x * double{kTileSize} - view.centre.x * view.scale() + view.width / 2.0;
        const double y = k.y * double{kTileSize} - view.centre.y * view.scale() + view.height / 2.0;
        const int sw = cairo_image_surface_get_width(s);
        const int sh = cairo_image_surface_get_height(s);
        cairo_save(cr);
        cairo_translate(cr, std::round(x), std::round(y));
        // Packs of 512-pixel tiles fit the same square.
        if (sw != kTileSize || sh != kTileSize) cairo_scale(cr, double{kTileSize} / sw, double{kTileSize} / sh);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_rectangle(cr, 0, 0, sw, sh);
        cairo_fill(cr);
        cairo_restore(cr);
        ++drawn;
    }
    return drawn;
}

// A step in degrees that puts grid lines some 80 pixels or more apart.
double grid_step(const MapView& view) {
    constexpr double kSteps[] = {0.0005, 0.001, 0.002, 0.005, 0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 30};
    // 360 degrees of longitude span view.scale() pixels. With a scale of 36000 that is 0.01
    // degrees per pixel: 0.5 spans 50 pixels and 1 spans 100, so the step is 1.
    const double degrees_per_pixel = 360.0 / view.scale();
    for (double s : kSteps)
        if (s / degrees_per_pixel >= 80.0) return s;
    return 30.0;
}

std::string degrees_text(double value, double step) {
    // Larger steps get fewer decimals: a step of 1 or more shows whole degrees, 0.2 shows one
    // decimal and 0.005 shows three.
    const int decimals = step >= 1 ? 0 : step >= 0.1 ? 1 : step >= 0.01 ? 2 : step >= 0.001 ? 3 : 4;
    char text[32];
    std::snprintf(text, sizeof text, "%.*f°", decimals, value);
    return text;
}

void draw_grid(cairo_t* cr, const MapView& view) {
    const double step = grid_step(view);
    const LatLon nw = to_lat_lon(view.world_at(0, 0));
    const LatLon se = to_lat_lon(view.world_at(view.width, view.height));
    cairo_set_line_width(cr, 1.0);
    font(cr, 10);
    // Starts at the first multiple of the step at or east of the west edge. Adding 0.5 to the
    // rounded x centres the 1-pixel line on a pixel so it stays sharp.
    for (double lon = std::ceil(nw.lon / step) * step; lon <= se.lon; lon += step) {
        const double x = std::round(view.px(to_world(0, lon))) + 0.5;
        set_colour(cr, kGridColour);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, view.height);
        cairo_stroke(cr);
        set_colour(cr, kTextColour);
        cairo_move_to(cr, x + 3, view.height - 22);
        cairo_show_text(cr, degrees_text(lon, step).c_str());
    }
    // Latitude falls as y grows, so these lines run from the south edge (se) up to the north edge
    // (nw).
    for (double lat = std::ceil(se.lat / step) * step; lat <= nw.lat; lat += step) {
        const double y = std::round(view.py(to_world(lat, 0))) + 0.5;
        set_colour(cr, kGridColour);
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, view.width, y);
        cairo_stroke(cr);
        set_colour(cr, kTextColour);
        cairo_move_to(cr, 3, y - 3);
        cairo_show_text(cr, degrees_text(lat, step).c_str());
    }
}

// The trip's line through the points a pixel can tell apart: a point is
// skipped while it lies within a pixel of the last one drawn.
void trace_trip(cairo_t* cr, const MapView& view, const MapTrip& trip) {
    const double scale = view.scale();
    const double ox = view.width / 2.0 - view.centre.x * scale;
    const double oy = view.height / 2.0 - view.centre.y * scale;
    double last_x = trip.world[0].x * scale + ox;
    double last_y = trip.world[0].y * scale + oy;
    cairo_move_to(cr, last_x, last_y);
    const size_t n = trip.world.size();
    for (size_t i = 1; i < n; ++i) {
        const double x = trip.world[i].x * scale + ox;
        const double y = trip.world[i].y * scale + oy;
        // A point less than one pixel (Manhattan distance) from the last drawn one is skipped, but
        // the final point is always drawn. For example, x at 10, 10.3, 10.6 and 11.2 draws 10 and
        // 11.2. world[0] is read unchecked, so a trip needs at least one point.
        if (std::fabs(x - last_x) + std::fabs(y - last_y) < 1.0 && i + 1 < n) continue;
        cairo_line_to(cr, x, y);
        last_x = x;
        last_y = y;
    }
    if (n == 1) cairo_line_to(cr, last_x, last_y);  // a one-point trip shows as a dot
}

bool off_view(const MapView& view, const WorldBounds& b) {
    // True when the trip's box lies wholly more than 10 pixels beyond any edge. World y grows
    // downward, so max_y is the box's bottom on the picture.
    return view.px({b.max_x, 0}) < -10 || view.px({b.min_x, 0}) > view.width + 10 || view.py({0, b.max_y}) < -10 ||
           view.py({0, b.min_y}) > view.height + 10;
}

void draw_trips(cairo_t* cr, const MapView& view, const MapTracks& tracks, const MapMarks& marks) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (size_t t = 0; t < tracks.trips.size(); ++t) {
        const MapTrip& trip = tracks.trips[t];
        // The selected trip is left out here and drawn last, so it lies over all others. It skips
        // the off-view test, but the clip keeps it inside the picture.
        if (marks.selected_trip == t || off_view(view, trip.bounds)) continue;
        trace_trip(cr, view, trip);
        set_colour(cr, trip.colour, 0.9);
        cairo_set_line_width(cr, 3.0);
        cairo_stroke(cr);
    }
    if (marks.selected_trip && *marks.selected_trip < tracks.trips.size()) {
        const MapTrip& trip = tracks.trips[*marks.selected_trip];
        trace_trip(cr, view, trip);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_line_width(cr, 8.0);
        // A white 8-pixel stroke, kept as a path, and then the 5-pixel colour on top leave a
        // 1.5-pixel halo on each side.
        cairo_stroke_preserve(cr);
        set_colour(cr, trip.colour);
        cairo_set_line_width(cr, 5.0);
        cairo_stroke(cr);
    }
}

void dot(cairo_t* cr, const MapView& view, WorldPoint w, double radius, const char* fill) {
    cairo_arc(cr, view.px(w), view.py(w), radius, 0, 2 * std::numbers::pi);
    set_colour(cr, fill);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void draw_markers(cairo_t* cr, const MapView& view, const MapTracks& tracks, const MapMarks& marks) {
    // Stops come first, so a trip's start or end at the same place covers them. front() and back()
    // need each trip to have a point.
    for (const MapStop& s : tracks.stops) dot(cr, view, s.at, 4.0, track::kStopColour);
    for (const MapTrip& trip : tracks.trips) {
        dot(cr, view, trip.world.front(), 5.0, track::kTripStartColour);
        dot(cr, view, trip.world.back(), 5.0, kEndColour);
    }
    if (marks.point && marks.point->trip < tracks.trips.size() &&
        marks.point->point < tracks.trips[marks.point->trip].world.size()) {
        const WorldPoint w = tracks.trips[marks.point->trip].world[marks.point->point];
        cairo_arc(cr, view.px(w), view.py(w), 8.0, 0, 2 * std::numbers::pi);
        set_colour(cr, kTextColour);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
}

// A round length (1, 2 or 5 times a power of ten metres) some 100 pixels long.
void draw_scale_bar(cairo_t* cr, const MapView& view) {
    const double mpp = metres_per_pixel(to_lat_lon(view.centre).lat, view.zoom);
    // The negated test also stops on NaN.
    if (!(mpp > 0)) return;
    double metres = 1;
    // Keeps the largest 1, 2 or 5 × 10^k metres no longer than 110 pixels. At 3.2 m per pixel, 200
    // m gives 62.5 pixels while 500 m would be 156, so the bar reads "200 m". If even 1 m is
    // longer, 1 m stays.
    for (double m = 1; m <= 2e7; m *= 10) {
        for (double f : {1.0, 2.0, 5.0})
            if (m * f / mpp <= 110) metres = m * f;
    }
    const double length = metres / mpp;
    char label[32];
    if (metres >= 1000) std::snprintf(label, sizeof label, "%g km", metres / 1000);
    else std::snprintf(label, sizeof label, "%g m", metres);
    const double x = 10, y = view.height - 12;
    cairo_rectangle(cr, x - 4, y - 20, length + 8, 26);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_fill(cr);
    set_colour(cr, kTextColour);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, x, y - 6);
    cairo_line_to(cr, x, y);
    cairo_line_to(cr, x + length, y);
    cairo_line_to(cr, x + length, y - 6);
    cairo_stroke(cr);
    font(cr, 11);
    cairo_move_to(cr, x + 2, y - 8);
    cairo_show_text(cr, label);
}

}  // namespace

void draw_map(cairo_t* cr, const MapView& view, const MapTracks& tracks, TileImages& images, const MapTexts& texts,
              const MapMarks& marks) {
    // Clipping to the view and restoring at the end keep the caller's cairo state and anything
    // outside the picture untouched.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, view.width, view.height);
    cairo_clip(cr);
    set_colour(cr, kBackground);
    cairo_paint(cr);
    const int tiles = draw_tiles(cr, view, images);
    if (tiles == 0) draw_grid(cr, view);
    draw_trips(cr, view, tracks, marks);
    draw_markers(cr, view, tracks, marks);
    draw_scale_bar(cr, view);
    // The credit is drawn only over drawn tiles; the grid alone gets none.
    if (tiles > 0 && !texts.attribution.empty())
        boxed_text(cr, texts.attribution, view.width, view.height - 19, 10, kTextColour, true);
    if (!texts.note.empty()) boxed_text(cr, texts.note, 0, 0, 11, kNoteColour);
    cairo_restore(cr);
}

std::optional<PointRef> point_at(const MapView& view, const MapTracks& tracks, double x, double y, double radius) {
    std::optional<PointRef> best;
    // Squared distances avoid a square root. Starting at radius squared excludes anything farther
    // than `radius`, and `<=` lets a later point at equal distance win.
    double best_d = radius * radius;
    for (size_t t = 0; t < tracks.trips.size(); ++t) {
        const MapTrip& trip = tracks.trips[t];
        if (off_view(view, trip.bounds)) continue;
        for (size_t i = 0; i < trip.world.size(); ++i) {
            const double dx = view.px(trip.world[i]) - x;
            const double dy = view.py(trip.world[i]) - y;
            const double d = dx * dx + dy * dy;
            if (d <= best_d) {
                best_d = d;
                best = PointRef{t, i};
            }
        }
    }
    return best;
}

}  // namespace tripdesk::map
