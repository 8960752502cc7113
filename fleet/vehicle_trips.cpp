/*
 * Turns one card's day summaries into the journal's trip rows. The vehicle's annotations are read
 * once, for the span from the first to the last day, and each trip's day date, record number, UTC
 * start and end, distance, private flag, driver key and top speed go through journal_row with the
 * time zone, the driver names and those annotations. Each row keeps the trip's start and end
 * moments beside it, and the rows come out in the order of the input.
 */
#include "fleet/vehicle_trips.h"

#include "journal/trip_row.h"
#include "store/annotations.h"

namespace tripdesk::fleet {

std::vector<FleetTrip> vehicle_trips(const std::string& vehicle, const std::vector<CardDay>& days,
                                     const TimeZone& zone, store::Database& db, const store::DriverNames& drivers) {
    std::vector<FleetTrip> trips;
    // No days means no database query at all; front and back would also be undefined on an empty
    // vector.
    if (days.empty()) return trips;
    // One query for every day, bounded by the first and last day, because the days come in date
    // order.
    const auto annotations = store::trip_annotations(db, vehicle, days.front().date, days.back().date);
    size_t count = 0;
    for (const CardDay& day : days) count += day.summary.trips.size();
    trips.reserve(count);
    for (const CardDay& day : days) {
        for (const DayTrip& t : day.summary.trips) {
            // A missing start or end gives an empty UTC time.
            const auto utc = [](const std::optional<Moment>& m) {
                return m ? std::optional<int64_t>(m->utc) : std::nullopt;
            };
            FleetTrip trip{journal::journal_row({.day_file = day.date,
                                                 .record = t.record_number,
                                                 .start_utc = utc(t.start),
                                                 .end_utc = utc(t.end),
                                                 .distance_units = t.distance_units,
                                                 .recorded_private = t.recorded_private,
                                                 .driver_key = t.driver_key,
                                                 .max_speed = t.max_speed},
                                                zone, drivers, annotations),
                           t.start, t.end};
            trips.push_back(std::move(trip));
        }
    }
    return trips;
}

}  // namespace tripdesk::fleet
