/*
 * Finds rests by walking adjacent point pairs. long_rests grows each resting pair into the longest
 * run of resting pairs and keeps runs that span at least the shortest stop. find_stops keeps only
 * the runs with a point before and after them, and numbers them in order.
 */
#include "track/day_stops.h"

#include <algorithm>

namespace tripdesk::track {

// A negative minimum also becomes 1 second.
int shortest_stop_s(int min_stop_s) { return std::max(min_stop_s, 1); }

std::vector<Rest> long_rests(const std::vector<TrackPoint>& points, int min_stop_s) {
    const int shortest = shortest_stop_s(min_stop_s);
    std::vector<Rest> rests;
    size_t i = 1;
    while (i < points.size()) {
        const auto resting = [&](size_t k) {
            return points[k - 1].speed_kmh == 0 || points[k].trip_start ||
                   points[k].time_s - points[k - 1].time_s >= shortest;
        };
        if (!resting(i)) {
            ++i;
            continue;
        }
        // Suppose the shortest stop is 300 s, points 1 and 2 stand still at times 10 and 20, and
        // point 3 comes at 400: the rest grows to {1,3}, spans 390 s and is kept.
        Rest rest{i - 1, i};
        while (rest.departure + 1 < points.size() && resting(rest.departure + 1)) ++rest.departure;
        if (points[rest.departure].time_s - points[rest.arrival].time_s >= shortest) rests.push_back(rest);
        i = rest.departure + 1;
    }
    return rests;
}

std::vector<Stop> find_stops(const std::vector<TrackPoint>& points, int min_stop_s) {
    std::vector<Stop> stops;
    for (const Rest& rest : long_rests(points, min_stop_s)) {
        if (rest.arrival == 0 || rest.departure + 1 >= points.size()) continue;
        Stop stop;
        stop.number = static_cast<int>(stops.size()) + 1;
        stop.arrival = rest.arrival;
        stop.departure = rest.departure;
        stop.arrival_s = points[rest.arrival].time_s;
        stop.departure_s = points[rest.departure].time_s;
        stop.lat = points[rest.arrival].lat;
        stop.lon = points[rest.arrival].lon;
        stops.push_back(stop);
    }
    return stops;
}

}  // namespace tripdesk::track
