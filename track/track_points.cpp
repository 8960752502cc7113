/*
 * Applies the track-point rule to raw and decoded records alike.
 */
#include "track/track_points.h"

#include <cmath>

namespace tripdesk::track {

bool on_the_globe(float lat, float lon) {
    return std::isfinite(lat) && std::isfinite(lon) && std::fabs(lat) <= 90.0f && std::fabs(lon) <= 180.0f;
}

bool TrackPointFilter::is_point(const RawRecord& r) {
    // Taken before the && chain so that every record advances the sequence; short-circuiting would
    // skip it for invalid records.
    const bool in_order = sequence_.follows(w3_time_of_day(r.w3));
    return in_order && is_valid_fix(r) && on_the_globe(float_from_word(r.w5), float_from_word(r.w4));
}

bool TrackPointFilter::is_point(const Tgps_record& r) {
    const bool in_order = sequence_.follows(time_of_day(r));
    return in_order && r.Valid && on_the_globe(r.Lat, r.Lon);
}

}  // namespace tripdesk::track
