/*
 * Names a position after the gazetteer's nearest place within 20 km, either plainly or with its
 * distance and compass direction.
 */
#include "geo/town_naming.h"

#include <cmath>

#include "common/c_format.h"
#include "common/ground_distance.h"

namespace tripdesk::geo {

const char* compass_point(double bearing_deg) {
    static constexpr const char* kPoints[] = {"S", "SV", "V", "JV", "J", "JZ", "Z", "SZ"};
    // Adding 22.5 centres each 45-degree sector on its point; 350 becomes 12.5, sector 0, S, and
    // -100 becomes 282.5, sector 6, Z.
    const double turned = std::fmod(std::fmod(bearing_deg, 360.0) + 360.0 + 22.5, 360.0);
    return kPoints[static_cast<int>(turned / 45.0) % 8];
}

std::optional<std::string> town_name(const Gazetteer& towns, double lat, double lon) {
    const std::optional<NearestPlace> town = towns.nearest(lat, lon, kNearTownM);
    if (!town) return std::nullopt;
    if (town->distance_m <= kInTownM) return std::string(town->name);
    // The bearing runs from the town to the position, so the compass point tells where the
    // position lies from the centre.
    const double bearing = ground_bearing_deg(town->lat, town->lon, lat, lon);
    return c_format("pri obci %.*s (%.1f km %s)", static_cast<int>(town->name.size()), town->name.data(),
                    town->distance_m / 1000.0, compass_point(bearing));
}

}  // namespace tripdesk::geo
