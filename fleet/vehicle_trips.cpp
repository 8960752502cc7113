#include "fleet/vehicle_trips.h"

#include "store/annotations.h"

namespace tripdesk::fleet {

std::vector<FleetTrip> vehicle_trips(const std::string& vehicle, const std::vector<CardDay>& days,
                                     const TimeZone& zone, store::Database& db, const store::DriverNames& drivers) {
    std::vector<FleetTrip> trips;
    if (days.empty()) return trips;
    const auto annotations = store::trip_annotations(db, vehicle, days.front().date, days.back().date);
    for (const CardDay& day : days) {
        for (const DayTrip& t : day.summary.trips) {
            FleetTrip trip{{}, t.start, t.end};
            journal::JournalTrip& row = trip.row;
            row.day_file = day.date;
            row.date = day.date;
            row.record = t.record_number;
            if (t.start) {
                const LocalDateTime start = zone.local(t.start->utc);
                row.date = start.date;
                row.start_seconds = start.seconds;
            }
            if (t.end) {
                const LocalDateTime end = zone.local(t.end->utc);
                row.end_date = end.date;
                row.end_seconds = end.seconds;
            }
            row.distance_units = t.distance_units;
            row.recorded_private = t.recorded_private;
            row.is_private = t.recorded_private;
            row.driver_key = t.driver_key;
            if (t.driver_key) row.driver = drivers.on(*t.driver_key, row.date);
            row.max_speed = t.max_speed;
            if (const auto a = annotations.find({day.date, row.record}); a != annotations.end()) {
                row.purpose = a->second.purpose;
                row.is_private = a->second.private_given(t.recorded_private);
            }
            trips.push_back(std::move(trip));
        }
    }
    return trips;
}

}  // namespace tripdesk::fleet
