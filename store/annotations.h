#pragma once
// What the user notes about a trip: its purpose and a correction of its
// private/business flag. A trip is named by the vehicle label, the date of
// its day file and the number (from 1) of its first counted record, which
// stay the same across re-scans and card images. Labels are compared as
// vehicle_key gives them.
//
// Each field is changed on its own, in one transaction that writes only that
// column: two edits of one trip at the same time (two programs, two
// windows) both stay.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "common/iso_date.h"
#include "store/database.h"

namespace tripdesk::store {

struct TripAnnotation {
    std::string purpose;
    std::optional<bool> corrected_private;  // none: as the tracker recorded it
    bool operator==(const TripAnnotation&) const = default;
    // The trip's flag: the correction, else as recorded.
    bool private_given(bool recorded_private) const { return corrected_private.value_or(recorded_private); }
};

// (day, record number) of a vehicle's trip.
using TripPlace = std::pair<CalendarDate, int>;

// The vehicle's annotations of trips dated from `from` to `to`, inclusive.
std::map<TripPlace, TripAnnotation> trip_annotations(Database& db, std::string_view vehicle, const CalendarDate& from,
                                                     const CalendarDate& to);

// Sets the purpose of one trip; its flag stays as stored.
void set_trip_purpose(Database& db, std::string_view vehicle, const TripPlace& trip, std::string_view purpose);
// Sets the correction of one trip's flag (none: as recorded); its purpose stays as stored.
void set_trip_private(Database& db, std::string_view vehicle, const TripPlace& trip,
                      std::optional<bool> corrected_private);

}  // namespace tripdesk::store
