/*
 * Splits a day file into trips in one RecordCursor pass. Each start opens a trip and closes the
 * previous one at the current record index. split_points reads the bytes again up to one trip's
 * end. summary_of_trips adds the trips' sums back into a day summary.
 */
#include "track/trips.h"

#include <algorithm>

namespace tripdesk::track {

std::vector<Trip> split_trips(std::string_view file_bytes, const DayFileOptions& options,
                              const TripStartOverrides& overrides) {
    std::vector<Trip> trips;
    RecordCursor cursor(file_bytes, options.force20byte);
    TripStarts starts;
    RawRecord raw;
    // The trip's last valid record, decoded only when the trip closes.
    RawRecord last_valid;
    bool has_valid = false;
    auto close_trip = [&](size_t end_record) {
        // Before the first trip nothing is open. Resetting has_valid keeps a trip without valid
        // fixes from taking the previous trip's end.
        if (trips.empty()) return;
        trips.back().end_record = end_record;
        if (has_valid) trips.back().end = decode_record(last_valid);
        has_valid = false;
    };

    size_t index = 0;
    // The for header still advances index on continue, so uncounted records are numbered too.
    for (; cursor.next(raw); ++index) {
        if (!is_counted(raw.w1)) continue;
        bool starts_here = starts.starts(raw.w1);  // called for every counted record: it follows the flag
        // Overrides are keyed from 1 and ignored until a trip exists, so they cannot stop the
        // first trip.
        if (const auto o = overrides.find(index + 1); o != overrides.end() && !trips.empty()) starts_here = o->second;
        if (starts_here) {
            close_trip(index);
            Trip& trip = trips.emplace_back();
            trip.first_record = index;
            trip.record_number = index + 1;
            trip.recorded_private = w1_private(raw.w1) != 0;
            if (cursor.has_key()) trip.driver_key = key_text(raw.key);
        }
        Trip& trip = trips.back();
        double step;
        if (kept_step(raw.w2, options.koeficient, step)) trip.distance_units += step;
        trip.max_speed = std::max(trip.max_speed, static_cast<int>(w1_speed(raw.w1)));
        if (is_valid_fix(raw)) {
            if (!trip.start) trip.start = decode_record(raw);
            last_valid = raw;
            has_valid = true;
        }
    }
    // After the loop, index is the number of records delivered, which is where the last trip ends.
    close_trip(index);
    return trips;
}

std::vector<SplitPoint> split_points(std::string_view file_bytes, const DayFileOptions& options, const Trip& trip) {
    std::vector<SplitPoint> points;
    RecordCursor cursor(file_bytes, options.force20byte);
    RawRecord raw;
    size_t undated = 0;  // the points from here on wait for a valid fix
    for (size_t index = 0; index < trip.end_record && cursor.next(raw); ++index) {
        // As split_trips reads a trip: its counted records only, the first valid one its departure.
        if (index <= trip.first_record || !is_counted(raw.w1)) continue;
        points.push_back({index + 1, std::nullopt});
        if (!is_valid_fix(raw)) continue;
        const Tgps_record fix = decode_record(raw);
        // Each valid fix dates every point waiting since the last one. If record numbers 5 and 6
        // have no fix and 7 has one, all three take 7's fix; points after the last fix keep none.
        for (; undated < points.size(); ++undated) points[undated].start = fix;
    }
    return points;
}

Tgps_zaznam summary_of_trips(const std::vector<Trip>& trips) {
    double total = 0.0, private_total = 0.0;
    int max_speed = 0;
    for (const Trip& trip : trips) {
        total += trip.distance_units;
        if (trip.recorded_private) private_total += trip.distance_units;
        max_speed = std::max(max_speed, trip.max_speed);
    }
    return summary_from_sums(total, private_total, max_speed);
}

}  // namespace tripdesk::track
