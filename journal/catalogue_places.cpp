/*
 * Keeps the named places of the logbook's place map sorted by latitude and answers the nearest one
 * within a radius by ground distance. Only the latitude band that the radius can reach is scanned.
 */
#include "journal/catalogue_places.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/ground_distance.h"
#include "track/path_lookup.h"

namespace tripdesk::journal {

namespace {

constexpr double kMetresPerDegreeLat = kEarthRadiusM * std::numbers::pi / 180.0;

}  // namespace

CataloguePlaces::CataloguePlaces(const track::PlaceMap& map, const track::PlaceNames& names) {
    const auto& entries = map.entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        const track::PlaceEntry& e = entries[i];
        // Places with a non-finite coordinate or an empty name are skipped; each kept place
        // remembers its map index i for breaking ties.
        if (!std::isfinite(e.lat) || !std::isfinite(e.lon)) continue;
        std::string name = names.name(e.id);
        if (!name.empty()) places_.push_back({e.lat, e.lon, i, std::move(name)});
    }
    // stable_sort keeps map order among places of equal latitude.
    std::stable_sort(places_.begin(), places_.end(), [](const Place& a, const Place& b) { return a.lat < b.lat; });
}

CataloguePlaces CataloguePlaces::load(std::string_view logbook_folder) {
    // A folder without the place map gives an empty catalogue rather than an error.
    if (!track::find_ignoring_case(logbook_folder, "KJ_KLM/MISTA.MAP")) return {};
    return CataloguePlaces(track::PlaceMap::load(logbook_folder), track::PlaceNames::load(logbook_folder));
}

std::optional<std::string> CataloguePlaces::name_near(double lat, double lon, double radius_m) const {
    // The negated comparison also rejects a NaN radius.
    if (places_.empty() || !(radius_m >= 0.0) || !std::isfinite(lat) || !std::isfinite(lon)) return std::nullopt;
    // A degree of latitude is the same length everywhere: the band of
    // latitudes within the radius, with a little room for rounding.
    const double band = radius_m / kMetresPerDegreeLat + 1e-6;
    // Finds the first place at or north of the band's southern edge; the loop stops once a place
    // lies past the northern edge.
    auto it = std::lower_bound(places_.begin(), places_.end(), lat - band,
                               [](const Place& p, double value) { return p.lat < value; });
    const Place* best = nullptr;
    double best_distance = 0.0;
    for (; it != places_.end() && it->lat <= lat + band; ++it) {
        const double d = ground_distance_m(lat, lon, it->lat, it->lon);
        if (d > radius_m) continue;
        // At equal distance the lower map index wins, whatever the sort put first.
        if (!best || d < best_distance || (d == best_distance && it->order < best->order)) {
            best = &*it;
            best_distance = d;
        }
    }
    if (!best) return std::nullopt;
    return best->name;
}

}  // namespace tripdesk::journal
