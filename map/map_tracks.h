#pragma once
// What a map draws of a selection: its trips as lines (a trip begins at the
// tracker's new-trip flag or where the trip turns between business and
// private, as the map pages split them), the stops of the stop rule and the
// points projected once for every zoom.
#include <string>
#include <string_view>
#include <vector>

#include "common/progress.h"
#include "map/map_view.h"
#include "track/day_file.h"
#include "track/day_stops.h"
#include "track/day_track.h"

namespace tripdesk::map {

// The status text of each day file read for a map drawn after other work
// (the journal's maps; "%s": the file's path).
inline constexpr TextId kDrawingMapText{"bar_drawing_map", " - kreslenie mapy: \"%s\" ..."};

struct MapTrip {
    size_t day = 0;  // index into MapTracks::days
    bool private_trip = false;
    // "#rrggbb": private trips in the map pages' private colour, business
    // trips in turn from a palette that begins with the pages' business colour.
    const char* colour = nullptr;
    std::vector<track::TrackPoint> points;  // one or more
    std::vector<WorldPoint> world;          // the points projected
    WorldBounds bounds;
};

struct MapStop {
    size_t day = 0;
    track::Stop stop;
    WorldPoint at;
};

struct MapTracks {
    std::vector<std::string> days;  // the day files' names, as selected
    std::vector<MapTrip> trips;     // in selection and file order
    std::vector<MapStop> stops;
    WorldBounds bounds;
    size_t business_trips = 0;
    // The points' times are the recorded ones moved by this much (TimeOffMRP).
    int time_shift_s = 0;

    bool has_position() const { return !trips.empty(); }
    // The trips of one day file, by index into `days`.
    WorldBounds day_bounds(size_t day) const;
};

struct MapTrackOptions {
    track::DayFileOptions day_file;  // Koeficient, Force20byte
    int time_off_half_hours = 0;     // TimeOffMRP: the times shown
    int min_stop_s = 110;            // ZastaveniaHTML: the shortest stop drawn
};

// Adds one day file's trips and stops (its bytes in memory) to `tracks`.
void add_day(MapTracks& tracks, std::string_view file_name, std::string_view bytes, const MapTrackOptions& options);

// Reads the selected day files of `folder` (a day-file walk that reports each
// file); throws IoError when one cannot be read.
MapTracks load_map_tracks(const std::string& folder, const std::vector<std::string>& day_files,
                          const MapTrackOptions& options, Progress& progress);

}  // namespace tripdesk::map
