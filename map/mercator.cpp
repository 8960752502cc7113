/*
 * Converts between latitude and longitude and Web Mercator world fractions, and gives the pixel
 * scales of a zoom level.
 */
#include "map/mercator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tripdesk::map {

namespace {
constexpr double kEarthCircumferenceM = 40075016.686;
}

WorldPoint to_world(double lat, double lon) {
    const double phi = std::clamp(lat, -kMaxLatitude, kMaxLatitude) * std::numbers::pi / 180.0;
    // Latitude 0 and longitude 90 give (0.75, 0.5).
    return {(lon + 180.0) / 360.0, (1.0 - std::asinh(std::tan(phi)) / std::numbers::pi) / 2.0};
}

LatLon to_lat_lon(WorldPoint p) {
    const double lat = std::atan(std::sinh(std::numbers::pi * (1.0 - 2.0 * p.y))) * 180.0 / std::numbers::pi;
    return {lat, p.x * 360.0 - 180.0};
}

// Computes 256 times 2^zoom: 256 at zoom 0 and 262144 at zoom 10.
double world_pixels(int zoom) { return std::ldexp(static_cast<double>(kTileSize), zoom); }

double metres_per_pixel(double lat, int zoom) {
    // Pixels shrink with the cosine of latitude; at 60 degrees each covers half the ground it
    // covers on the equator.
    return kEarthCircumferenceM * std::cos(lat * std::numbers::pi / 180.0) / world_pixels(zoom);
}

}  // namespace tripdesk::map
