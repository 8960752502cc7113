/*
 * Builds the journal's row for one recorded trip. It converts the trip's first and last valid
 * fixes from UTC into local dates and seconds in the given zone, and names the driver as of the
 * row's date. It then lays over the row the user's annotation stored under the trip's day file and
 * record, which holds purpose, partner, privacy and commute.
 */
#include "journal/trip_row.h"

namespace tripdesk::journal {

JournalTrip journal_row(const RecordedTrip& trip, const TimeZone& zone, const store::DriverNames& drivers,
                        const std::map<store::TripPlace, store::TripAnnotation>& annotations) {
    JournalTrip row;
    row.day_file = trip.day_file;
    // Without a start fix the row stays listed under the day file's date, and the driver's name is
    // looked up for that date.
    row.date = trip.day_file;
    row.record = trip.record;
    if (trip.start_utc) {
        const LocalDateTime start = zone.local(*trip.start_utc);
        row.date = start.date;
        row.start_seconds = start.seconds;
    }
    if (trip.end_utc) {
        const LocalDateTime end = zone.local(*trip.end_utc);
        row.end_date = end.date;
        row.end_seconds = end.seconds;
    }
    row.distance_units = trip.distance_units;
    row.recorded_private = trip.recorded_private;
    row.is_private = trip.recorded_private;
    row.driver_key = trip.driver_key;
    if (trip.driver_key) row.driver = drivers.on(*trip.driver_key, row.date);
    row.max_speed = trip.max_speed;
    const auto a = annotations.find({trip.day_file, trip.record});
    // No stored annotation means the trip still awaits confirmation. With one, its private_given
    // decides privacy from the tracker's recorded flag.
    row.awaits_confirmation = a == annotations.end();
    if (a != annotations.end()) {
        row.purpose = a->second.purpose;
        row.partner = a->second.partner;
        row.is_private = a->second.private_given(trip.recorded_private);
        row.commute = a->second.commute;
    }
    return row;
}

}  // namespace tripdesk::journal
