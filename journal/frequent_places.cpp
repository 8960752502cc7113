#include "journal/frequent_places.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <utility>

namespace tripdesk::journal {

namespace {

constexpr double kMetresPerDegree = kEarthRadiusM * std::numbers::pi / 180.0;

// The ends in cells half the radius wide, so the ends near a spot are found
// in the few cells around it.
class EndGrid {
public:
    explicit EndGrid(double radius_m) : cell_deg_(radius_m / 2.0 / kMetresPerDegree) {}

    using Key = std::pair<int64_t, int64_t>;  // row of latitude, column of longitude

    Key key_of(const GroundPosition& p) const {
        const int64_t row = static_cast<int64_t>(std::floor(p.lat / cell_deg_));
        return {row, static_cast<int64_t>(std::floor(p.lon / column_deg(row)))};
    }
    // Columns narrow towards the poles, so a cell stays about as wide as high.
    double column_deg(int64_t row) const {
        const double lat = (static_cast<double>(row) + 0.5) * cell_deg_;
        return cell_deg_ / std::max(std::cos(lat * std::numbers::pi / 180.0), 0.01);
    }

private:
    double cell_deg_;
};

}  // namespace

std::vector<FrequentPlace> frequent_places(const std::vector<GroundPosition>& ends,
                                           const std::function<bool(const GroundPosition&)>& is_named,
                                           double radius_m, int min_visits) {
    std::vector<FrequentPlace> places;
    if (!(radius_m > 0.0) || !std::isfinite(radius_m)) return places;
    const EndGrid grid(radius_m);
    std::map<EndGrid::Key, std::vector<size_t>> cells;  // the ends not yet gathered, by cell
    for (size_t i = 0; i < ends.size(); ++i) {
        const GroundPosition& p = ends[i];
        if (!std::isfinite(p.lat) || !std::isfinite(p.lon) || std::fabs(p.lat) > 90.0 || std::fabs(p.lon) > 180.0)
            continue;
        if (is_named && is_named(p)) continue;
        cells[grid.key_of(p)].push_back(i);
    }

    while (!cells.empty()) {
        // The fullest cell (the first of equals), its ends' mean the spot to gather around.
        auto seed = std::max_element(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
            return a.second.size() < b.second.size();
        });
        GroundPosition centre;
        for (size_t i : seed->second) centre.lat += ends[i].lat, centre.lon += ends[i].lon;
        centre.lat /= static_cast<double>(seed->second.size());
        centre.lon /= static_cast<double>(seed->second.size());

        // The seed's own ends all lie within the radius of their mean (a cell
        // is half the radius wide); every other end within it lies in the
        // cells up to three rows and columns around.
        FrequentPlace place;
        GroundPosition sum;
        auto gather = [&](size_t i) {
            sum.lat += ends[i].lat, sum.lon += ends[i].lon;
            ++place.visits;
        };
        for (size_t i : seed->second) gather(i);
        cells.erase(seed);
        const EndGrid::Key at = grid.key_of(centre);
        for (int64_t row = at.first - 3; row <= at.first + 3; ++row) {
            const int64_t middle = static_cast<int64_t>(std::floor(centre.lon / grid.column_deg(row)));
            for (int64_t column = middle - 3; column <= middle + 3; ++column) {
                const auto cell = cells.find({row, column});
                if (cell == cells.end()) continue;
                std::erase_if(cell->second, [&](size_t i) {
                    if (ground_distance_m(centre, ends[i]) > radius_m) return false;
                    gather(i);
                    return true;
                });
                if (cell->second.empty()) cells.erase(cell);
            }
        }
        if (place.visits >= min_visits) {
            place.centre = {sum.lat / place.visits, sum.lon / place.visits};
            places.push_back(place);
        }
    }
    std::stable_sort(places.begin(), places.end(),
                     [](const FrequentPlace& a, const FrequentPlace& b) { return a.visits > b.visits; });
    return places;
}

}  // namespace tripdesk::journal
