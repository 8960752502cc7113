#pragma once
// A journal row of a recorded trip: its local dates and times, distance,
// category (business, private, commute) after the user's correction,
// driver's name on its date, purpose, partner and top speed. Places and the odometer are the caller's (the
// journal names places and runs the odometer; the fleet needs neither).
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "common/time_zone.h"
#include "journal/journal.h"
#include "store/annotations.h"
#include "store/drivers.h"

namespace tripdesk::journal {

// A trip as the trip rule found it in a day file.
struct RecordedTrip {
    CalendarDate day_file;  // the day file's date
    int record = 1;         // its first counted record, from 1
    std::optional<int64_t> start_utc;  // its first and last valid fixes; none without one
    std::optional<int64_t> end_utc;
    double distance_units = 0.0;  // 0.1 m
    bool recorded_private = false;
    std::optional<std::string> driver_key;
    int max_speed = 0;
};

// The row, listed under its local departure date (the day file's date
// without a valid fix); `annotations` are the vehicle's, keyed by day file
// date and record.
JournalTrip journal_row(const RecordedTrip& trip, const TimeZone& zone, const store::DriverNames& drivers,
                        const std::map<store::TripPlace, store::TripAnnotation>& annotations);

}  // namespace tripdesk::journal
