/*
 * Reduces a day's points to those worth drawing and groups them into single-colour lines.
 * thinned_points first marks the indexes that must survive, then keeps the others by distance
 * travelled. line_runs walks the kept indexes and starts a new run whenever the private flag
 * changes.
 */
#include "mapweaver/track_lines.h"

#include <algorithm>

namespace tripdesk::mapweaver {

std::vector<size_t> thinned_points(const std::vector<track::TrackPoint>& points, int resolution_units,
                                   const std::vector<track::Stop>& stops) {
    std::vector<bool> must(points.size(), false);
    if (points.empty()) return {};
    must.front() = must.back() = true;
    for (size_t i = 0; i < points.size(); ++i) {
        if (points[i].trip_start) must[i] = true;
        // Keeping both sides of a change lets line_runs end one run and start the next exactly
        // there.
        if (i > 0 && points[i].private_trip != points[i - 1].private_trip) must[i] = must[i - 1] = true;
    }
    for (const track::Stop& s : stops) must[s.arrival] = must[s.departure] = true;

    std::vector<size_t> kept;
    double since_kept = 0.0;
    for (size_t i = 0; i < points.size(); ++i) {
        if (i > 0) since_kept += points[i].step_units;
        // The distance counter resets at every kept point, forced ones included.
        if (must[i] || since_kept >= resolution_units) {
            kept.push_back(i);
            since_kept = 0.0;
        }
    }
    return kept;
}

std::vector<LineRun> line_runs(const std::vector<track::TrackPoint>& points, const std::vector<size_t>& kept) {
    std::vector<LineRun> runs;
    for (size_t k = 1; k < kept.size(); ++k) {
        const bool priv = points[kept[k]].private_trip;
        // A new run opens with the previous kept point, so every run has at least two points and
        // neighbouring runs share one.
        if (runs.empty() || runs.back().private_trip != priv) runs.push_back(LineRun{priv, {kept[k - 1]}});
        runs.back().points.push_back(kept[k]);
    }
    return runs;
}

}  // namespace tripdesk::mapweaver
