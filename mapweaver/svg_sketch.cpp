/*
 * Draws the day as a self-contained SVG. A Projection built from all points maps longitude and
 * Mercator latitude into the fixed canvas, inside a margin. svg_sketch then emits, in paint order,
 * the background, one polyline per LineRun, trip-start circles, numbered stops, an end-of-day
 * square and a scale bar sized from the projection's metres per pixel. Runs and stops refer to
 * points by index, so they must be built from the same points vector. An empty point list yields
 * only the background and a message.
 */
#include "mapweaver/svg_sketch.h"

#include <algorithm>
#include <cmath>

#include "common/c_format.h"
#include "track/track_colours.h"

namespace tripdesk::mapweaver {

namespace {

// Blank border kept on every side. The track is centred in the 888 by 528 area left inside it.
constexpr double kMargin = 36.0;
constexpr double kEarthRadiusM = 6371000.0;
constexpr double kPi = 3.14159265358979323846;

double radians(double degrees) { return degrees * kPi / 180.0; }
// Spherical Mercator ordinate: 0 at the equator and without bound toward the poles, which is why
// every caller clamps latitude to ±85 first.
double mercator_y(double lat) { return std::log(std::tan(kPi / 4 + radians(lat) / 2)); }

// Fits the points into the drawing, keeping the map's proportions.
class Projection {
public:
    // Takes the bounding box of all points in projected units. svg_sketch builds it only after
    // checking that points is non-empty, because the mean latitude divides by their count.
    explicit Projection(const std::vector<track::TrackPoint>& points) {
        min_x_ = min_y_ = 1e9;
        double max_x = -1e9, max_y = -1e9, lat_sum = 0.0;
        for (const auto& p : points) {
            const double x = radians(p.lon), y = mercator_y(std::clamp(p.lat, -85.0, 85.0));
            min_x_ = std::min(min_x_, x);
            max_x = std::max(max_x, x);
            min_y_ = std::min(min_y_, y);
            max_y = std::max(max_y, y);
            lat_sum += p.lat;
        }
        const double dx = max_x - min_x_, dy = max_y - min_y_;
        const double w = kSketchWidth - 2 * kMargin, h = kSketchHeight - 2 * kMargin;
        // A single place (or one straight north-south or east-west line) is
        // drawn at a scale of about 2 m per pixel.
        const double fallback = kEarthRadiusM / 2.0;
        // The smaller axis scale wins so both extents fit, with one scale for x and y. Example: dx
        // 0.01 and dy 0.005 give 888/0.01 = 88800 and 528/0.005 = 105600, so 88800 is used and the
        // track spans the full width.
        scale_ = std::min(dx > 0 ? w / dx : fallback, dy > 0 ? h / dy : fallback);
        // Centres the scaled box. In the example dy·scale is 444 of the 528 available, so the top
        // offset is 36 + 42 = 78.
        offset_x_ = kMargin + (w - dx * scale_) / 2;
        offset_y_ = kMargin + (h - dy * scale_) / 2;
        max_y_ = max_y;
        // One radian of longitude spans R·cos(lat) metres, divided by pixels per radian. At scale
        // 88800 and a mean latitude of 48°, 6371000·0.669/88800 ≈ 48 m per pixel.
        metres_per_pixel_ = kEarthRadiusM * std::cos(radians(lat_sum / points.size())) / scale_;
    }
    double x(const track::TrackPoint& p) const { return offset_x_ + (radians(p.lon) - min_x_) * scale_; }
    double y(const track::TrackPoint& p) const {
        // Screen y grows downward, so the distance below the northernmost point is scaled.
        return offset_y_ + (max_y_ - mercator_y(std::clamp(p.lat, -85.0, 85.0))) * scale_;
    }
    double metres_per_pixel() const { return metres_per_pixel_; }

private:
    double min_x_, min_y_, max_y_ = 0, scale_ = 1, offset_x_ = 0, offset_y_ = 0, metres_per_pixel_ = 1;
};

// Example: at 48 m per pixel the limit is 240·48 = 11520 m. The loop settles on 10000 m, drawn as
// a bar of 208.3 units labelled "10 km".
std::string scale_bar(double metres_per_pixel) {
    // The longest 1-2-5 step that fits into a quarter of the width.
    const double limit = kSketchWidth / 4.0 * metres_per_pixel;
    // Starting at 1 m means a limit under 1 m still gets a 1 m bar, longer than a quarter of the
    // width.
    double metres = 1.0;
    for (double decade = 1.0; decade <= 1e7; decade *= 10) {
        for (const double f : {1.0, 2.0, 5.0}) {
            if (f * decade <= limit) metres = f * decade;
        }
    }
    const double px = metres / metres_per_pixel;
    const std::string label = metres >= 1000 ? c_format("%g km", metres / 1000) : c_format("%g m", metres);
    // The bar is a bracket from x 16 whose bottom edge lies at 586. Its label is centred 10 units
    // above that edge.
    const double y = kSketchHeight - 14.0;
    return c_format(
        "<g class=\"scale\"><path d=\"M16 %.1f v6 h%.1f v-6\" fill=\"none\" stroke=\"#495057\" stroke-width=\"2\"/>"
        "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">%s</text></g>\n",
        y - 6, px, 16 + px / 2, y - 10, label.c_str());
}

}  // namespace

std::string svg_sketch(const std::vector<track::TrackPoint>& points, const std::vector<LineRun>& runs,
                       const std::vector<track::Stop>& stops) {
    std::string svg = c_format(
        "<svg id=\"sketch\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 %d %d\" role=\"img\" "
        "aria-label=\"Náčrt trasy\">\n<rect class=\"paper\" width=\"%d\" height=\"%d\" fill=\"#f4f6f8\"/>\n",
        kSketchWidth, kSketchHeight, kSketchWidth, kSketchHeight);
    if (points.empty()) {
        svg += c_format("<text x=\"%d\" y=\"%d\" text-anchor=\"middle\" class=\"empty\">Žiadne platné záznamy</text>\n",
                        kSketchWidth / 2, kSketchHeight / 2);
        return svg + "</svg>\n";
    }
    const Projection proj(points);
    for (const LineRun& run : runs) {
        svg += c_format("<polyline class=\"track %s\" fill=\"none\" stroke=\"%s\" stroke-width=\"5\" "
                        "stroke-linejoin=\"round\" stroke-linecap=\"round\" points=\"",
                        run.private_trip ? "private" : "business",
                        run.private_trip ? track::kPrivateColour : track::kBusinessColour);
        for (size_t k = 0; k < run.points.size(); ++k) {
            // Run entries are indexes into points, so runs must come from line_runs over this same
            // vector.
            const track::TrackPoint& p = points[run.points[k]];
            // k picks the format so the first coordinate pair has no leading space.
            svg += c_format(k ? " %.1f,%.1f" : "%.1f,%.1f", proj.x(p), proj.y(p));
        }
        svg += "\"/>\n";
    }
    for (size_t i = 0; i < points.size(); ++i) {
        // Point 0 always gets a start marker, even when it is not flagged as a trip start.
        if (i != 0 && !points[i].trip_start) continue;
        svg += c_format("<circle class=\"trip-start\" cx=\"%.1f\" cy=\"%.1f\" r=\"6\" fill=\"%s\" stroke=\"#fff\" "
                        "stroke-width=\"2\"><title>Začiatok jazdy %s</title></circle>\n",
                        proj.x(points[i]), proj.y(points[i]), track::kTripStartColour, track::clock_text(points[i].time_s).c_str());
    }
    // Stops are painted after lines and start circles, so they lie on top. Each sits at its
    // arrival point, with the number nudged 4 units down to centre it in the circle.
    for (const track::Stop& s : stops) {
        const track::TrackPoint& p = points[s.arrival];
        svg += c_format("<g class=\"stop\"><circle cx=\"%.1f\" cy=\"%.1f\" r=\"10\" fill=\"%s\" stroke=\"#fff\" "
                        "stroke-width=\"2\"/><text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\" fill=\"#fff\">%d</text>"
                        "<title>Zastavenie %d: %s – %s</title></g>\n",
                        proj.x(p), proj.y(p), track::kStopColour, proj.x(p), proj.y(p) + 4, s.number, s.number,
                        track::clock_text(s.arrival_s).c_str(), track::clock_text(s.departure_s).c_str());
    }
    // The 12-unit square is shifted by half its size to centre it on the last point.
    const track::TrackPoint& last = points.back();
    svg += c_format("<rect class=\"day-end\" x=\"%.1f\" y=\"%.1f\" width=\"12\" height=\"12\" fill=\"#212529\" "
                    "stroke=\"#fff\" stroke-width=\"2\"><title>Posledný záznam %s</title></rect>\n",
                    proj.x(last) - 6, proj.y(last) - 6, track::clock_text(last.time_s).c_str());
    svg += scale_bar(proj.metres_per_pixel());
    return svg + "</svg>\n";
}

}  // namespace tripdesk::mapweaver
