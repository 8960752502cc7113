#pragma once
// Web Mercator, the projection of the web's tile maps: the world is a square
// of tiles 256 pixels wide, 2^zoom tiles across. Positions are kept as
// fractions of that square (0..1, x to the east, y to the south), so one
// projection serves every zoom.
namespace tripdesk::map {

inline constexpr int kTileSize = 256;
inline constexpr int kMaxZoom = 19;
// Web Mercator ends here; the poles lie at infinity.
inline constexpr double kMaxLatitude = 85.0511287798;

struct WorldPoint {
    double x = 0.0;
    double y = 0.0;
};

struct LatLon {
    double lat = 0.0;
    double lon = 0.0;
};

// Latitude is held inside ±kMaxLatitude.
WorldPoint to_world(double lat, double lon);
LatLon to_lat_lon(WorldPoint p);

// The world's width in pixels at a zoom.
double world_pixels(int zoom);

// Metres on the ground that one pixel covers at a latitude and zoom.
double metres_per_pixel(double lat, int zoom);

}  // namespace tripdesk::map
