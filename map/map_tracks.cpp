/*
 * Turns selected day files into what a map draws. Each file's records are decoded and made into a
 * track with the time offset. The track is cut into trips and projected to world points, and its
 * stops are found. Trips, stops and bounds pile up in one MapTracks across add_day calls.
 * business_trips carries the palette position from one day to the next, so colours keep cycling
 * across files.
 */
#include "map/map_tracks.h"

#include "track/day_file_walk.h"
#include "track/track_colours.h"

namespace tripdesk::map {

namespace {
// Business trips one after another in colours that tell them apart; the
// private colour is not among them.
constexpr const char* kBusinessPalette[] = {track::kBusinessColour, "#7048e8", "#0c8599", "#5c940d", "#862e9c",
                                            "#1864ab"};
}  // namespace

// Joins the corners of every trip's bounds for that day; a day with no trips gives empty bounds.
WorldBounds MapTracks::day_bounds(size_t day) const {
    WorldBounds b;
    for (const MapTrip& t : trips) {
        if (t.day != day) continue;
        b.add({t.bounds.min_x, t.bounds.min_y});
        b.add({t.bounds.max_x, t.bounds.max_y});
    }
    return b;
}

void add_day(MapTracks& tracks, std::string_view file_name, std::string_view bytes, const MapTrackOptions& options) {
    const size_t day = tracks.days.size();
    tracks.days.emplace_back(file_name);
    tracks.time_shift_s = options.time_off_half_hours * 1800;
    const std::vector<track::Tgps_record> records = track::decode_records(bytes, options.day_file);
    const std::vector<track::TrackPoint> points = track::day_track(records, {options.time_off_half_hours, {}, {}});
    for (size_t i = 0; i < points.size(); ++i) {
        const track::TrackPoint& p = points[i];
        // A new MapTrip opens at the first point, at the trip-start flag, or where private_trip
        // differs from the previous point. Every later point joins trips.back(), which therefore
        // always exists here.
        const bool starts = i == 0 || p.trip_start || p.private_trip != points[i - 1].private_trip;
        if (starts) {
            const char* colour = p.private_trip
                                     ? track::kPrivateColour
                                     : kBusinessPalette[tracks.business_trips++ % std::size(kBusinessPalette)];
            tracks.trips.push_back(MapTrip{day, p.private_trip, colour, {}, {}, {}});
        }
        MapTrip& trip = tracks.trips.back();
        const WorldPoint w = to_world(p.lat, p.lon);
        trip.points.push_back(p);
        trip.world.push_back(w);
        trip.bounds.add(w);
        tracks.bounds.add(w);
    }
    // Stops are found over the whole day's points, not per trip, and are tagged with the day
    // index.
    for (const track::Stop& s : track::find_stops(points, options.min_stop_s))
        tracks.stops.push_back(MapStop{day, s, to_world(s.lat, s.lon)});
}

MapTracks load_map_tracks(const std::string& folder, const std::vector<std::string>& day_files,
                          const MapTrackOptions& options, Progress& progress) {
    MapTracks tracks;
    progress.maximum(static_cast<int>(day_files.size()));
    track::DayFileWalk walk(folder, progress);
    for (const std::string& name : day_files) add_day(tracks, name, walk.read(name), options);
    return tracks;
}

}  // namespace tripdesk::map
