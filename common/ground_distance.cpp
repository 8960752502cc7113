/*
 * Great-circle distance by the haversine formula and initial bearing, both on a sphere of radius
 * kEarthRadiusM, from coordinates in degrees.
 */
#include "common/ground_distance.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tripdesk {

namespace {

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace

double ground_distance_m(double lat1, double lon1, double lat2, double lon2) {
    const double dlat = radians(lat2 - lat1);
    const double dlon = radians(lon2 - lon1);
    const double a = std::sin(dlat / 2) * std::sin(dlat / 2) +
                     std::cos(radians(lat1)) * std::cos(radians(lat2)) * std::sin(dlon / 2) * std::sin(dlon / 2);
    // The min keeps a rounding excess above 1 out of asin for nearly antipodal points.
    return 2.0 * kEarthRadiusM * std::asin(std::min(1.0, std::sqrt(a)));
}

// The bearing is measured clockwise from north; from (0,0) to (0,1) it is 90.
double ground_bearing_deg(double lat1, double lon1, double lat2, double lon2) {
    const double phi1 = radians(lat1), phi2 = radians(lat2), dlon = radians(lon2 - lon1);
    const double y = std::sin(dlon) * std::cos(phi2);
    const double x = std::cos(phi1) * std::sin(phi2) - std::sin(phi1) * std::cos(phi2) * std::cos(dlon);
    const double deg = std::atan2(y, x) * 180.0 / std::numbers::pi;
    // atan2 returns values in (-180, 180]; negatives are shifted into [0, 360), so -90 becomes
    // 270, due west.
    return deg < 0.0 ? deg + 360.0 : (deg >= 360.0 ? deg - 360.0 : deg);
}

}  // namespace tripdesk
