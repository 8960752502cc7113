#pragma once
// The trip rule and the day's sums written out plainly over decoded records,
// record by record, as the reference the fast readers are checked against.
#include <algorithm>
#include <string_view>
#include <vector>

#include "track/day_file.h"

namespace tripdesk::track::test {

struct ReferenceTrip {
    size_t first_record = 0;
    double units = 0.0;
    bool priv = false;
    int max_speed = 0;
};

struct ReferenceDay {
    std::vector<ReferenceTrip> trips;
    double total = 0.0;          // trips' units added in order
    double private_total = 0.0;  // private trips' units added in order
    int max_speed = 0;
};

inline ReferenceDay reference_day(std::string_view bytes, const DayFileOptions& options) {
    ReferenceDay day;
    const std::vector<Tgps_record> records = decode_records(bytes, options);
    int previous_private = -1;
    for (size_t i = 0; i < records.size(); ++i) {
        const Tgps_record& r = records[i];
        if (r.Speed > 250) continue;
        if (day.trips.empty() || r.New == 1 || r.Sukr != previous_private)
            day.trips.push_back({i, 0.0, r.Sukr == 1, 0});
        previous_private = r.Sukr;
        const double step = r.Trian * options.koeficient;
        if (step < 100000.0) day.trips.back().units += step;
        day.trips.back().max_speed = std::max(day.trips.back().max_speed, static_cast<int>(r.Speed));
    }
    for (const ReferenceTrip& t : day.trips) {
        day.total += t.units;
        if (t.priv) day.private_total += t.units;
        day.max_speed = std::max(day.max_speed, t.max_speed);
    }
    return day;
}

}  // namespace tripdesk::track::test
