#pragma once
// What the user notes about a trip: its purpose and a correction of its
// private/business flag. A trip is named by the vehicle label, the date of
// its day file and the number (from 1) of its first counted record, which
// stay the same across re-scans and card images.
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
};

// (day, record number) of a vehicle's trip.
using TripPlace = std::pair<CalendarDate, int>;

// The vehicle's annotations of trips dated from `from` to `to`, inclusive.
std::map<TripPlace, TripAnnotation> trip_annotations(Database& db, std::string_view vehicle, const CalendarDate& from,
                                                     const CalendarDate& to);

// Stores the annotation of one trip; one with no purpose and no correction
// is removed. One transaction.
void set_trip_annotation(Database& db, std::string_view vehicle, const TripPlace& trip,
                         const TripAnnotation& annotation);

}  // namespace tripdesk::store
