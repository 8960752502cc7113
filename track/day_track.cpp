/*
 * Turns decoded day records into map points. Each record goes through one TrackPointFilter, gets
 * the time offset added and is kept only inside the optional window. clock_text formats such
 * shifted times.
 */
#include "track/day_track.h"

#include <cstdio>

#include "track/day_analysis.h"
#include "track/track_points.h"

namespace tripdesk::track {

namespace {

// A window whose start lies after its end runs over midnight (22:00-06:00).
bool inside_window(int time_s, const DayTrackOptions& o) {
    // A missing bound leaves that side open. Times are compared as shifted, without wrapping them
    // into one day.
    const bool after_start = !o.window_start_s || time_s >= *o.window_start_s;
    const bool before_end = !o.window_end_s || time_s <= *o.window_end_s;
    if (o.window_start_s && o.window_end_s && *o.window_start_s > *o.window_end_s) return after_start || before_end;
    return after_start && before_end;
}

}  // namespace

std::vector<TrackPoint> day_track(const std::vector<Tgps_record>& records, const DayTrackOptions& options) {
    std::vector<TrackPoint> points;
    points.reserve(records.size());
    TrackPointFilter filter;
    // One half hour is 1800 s, so an offset of -2 moves 08:00:00 (28800) to 07:00:00 (25200).
    const int shift_s = options.time_off_half_hours * 1800;
    for (const auto& r : records) {
        if (!filter.is_point(r)) continue;
        TrackPoint p;
        p.time_s = time_of_day(r) + shift_s;
        if (!inside_window(p.time_s, options)) continue;
        p.lat = r.Lat;
        p.lon = r.Lon;
        p.speed_kmh = r.Speed;
        p.step_units = r.Trian < kMaxStepUnits ? r.Trian : 0.0;
        p.trip_start = r.New != 0;
        p.private_trip = r.Sukr != 0;
        points.push_back(p);
    }
    return points;
}

std::string clock_text(int time_s) {
    // The double modulo also wraps negative times: -60 gives 86340, shown as "23:59:00", and 90000
    // gives "01:00:00".
    const int t = ((time_s % 86400) + 86400) % 86400;
    char text[16];
    std::snprintf(text, sizeof text, "%.2d:%.2d:%.2d", t / 3600, t / 60 % 60, t % 60);
    return text;
}

}  // namespace tripdesk::track
