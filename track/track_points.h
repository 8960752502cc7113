#pragma once
// Which records of a day become points of a drawn track (the map pages, the
// GPX export): records that pass the validity rule, whose time does not go
// back against the record before them (the day's first record is compared
// with 00:00:00; every record, point or not, is the one before the next), and
// whose position lies on the globe. The validity rule lets an infinite
// position pass; no map or track format can hold it.
#include "track/day_file.h"

namespace tripdesk::track {

// Finite, latitude within ±90°, longitude within ±180°.
bool on_the_globe(float lat, float lon);

// Follows one day's records in file order; a new day needs a new filter.
class TrackPointFilter {
public:
    // Call for every record of the day, in order.
    bool is_point(const RawRecord& r);
    bool is_point(const Tgps_record& r);

private:
    TimeSequence sequence_{0};
};

}  // namespace tripdesk::track
