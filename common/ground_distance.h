#pragma once
// Distances and directions on the ground between positions in degrees, on a
// sphere of the earth's mean radius (good to a few metres over tens of km).
namespace tripdesk {

inline constexpr double kEarthRadiusM = 6371008.8;  // mean radius

// A position on the ground, in degrees.
struct GroundPosition {
    double lat = 0.0;
    double lon = 0.0;
    bool operator==(const GroundPosition&) const = default;
};

// Great-circle distance in metres.
double ground_distance_m(double lat1, double lon1, double lat2, double lon2);
inline double ground_distance_m(const GroundPosition& a, const GroundPosition& b) {
    return ground_distance_m(a.lat, a.lon, b.lat, b.lon);
}

// Initial direction from the first position to the second, in degrees
// clockwise from north, [0, 360).
double ground_bearing_deg(double lat1, double lon1, double lat2, double lon2);

}  // namespace tripdesk
