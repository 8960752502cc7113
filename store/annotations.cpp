#include "store/annotations.h"

#include <functional>

#include "store/vehicle_key.h"

namespace tripdesk::store {

namespace {

// Writes one column of a trip's row (creating the row), then removes the row
// when nothing is left in it; one transaction.
void set_column(Database& db, std::string_view vehicle, const TripPlace& trip, std::string_view upsert,
                const std::function<void(Statement&)>& bind_value) {
    const std::string key = vehicle_key(vehicle);
    Transaction change(db);
    Statement s = db.prepare(upsert);
    s.bind(1, key).bind(2, iso_date(trip.first)).bind(3, trip.second);
    bind_value(s);
    s.run();
    db.prepare("DELETE FROM trip_annotations WHERE vehicle = ? AND day = ? AND record = ? AND purpose = '' AND "
               "private IS NULL")
        .bind(1, key)
        .bind(2, iso_date(trip.first))
        .bind(3, trip.second)
        .run();
    change.commit();
}

}  // namespace

std::map<TripPlace, TripAnnotation> trip_annotations(Database& db, std::string_view vehicle, const CalendarDate& from,
                                                     const CalendarDate& to) {
    std::map<TripPlace, TripAnnotation> found;
    Statement s = db.prepare(
        "SELECT day, record, purpose, private FROM trip_annotations WHERE vehicle = ? AND day BETWEEN ? AND ?");
    s.bind(1, vehicle_key(vehicle)).bind(2, iso_date(from)).bind(3, iso_date(to));
    while (s.step()) {
        const auto day = parse_iso_date(s.text(0));
        if (!day) continue;
        TripAnnotation a;
        a.purpose = s.text(2);
        if (!s.is_null(3)) a.corrected_private = s.integer(3) != 0;
        found[{*day, static_cast<int>(s.integer(1))}] = std::move(a);
    }
    return found;
}

void set_trip_purpose(Database& db, std::string_view vehicle, const TripPlace& trip, std::string_view purpose) {
    set_column(db, vehicle, trip,
               "INSERT INTO trip_annotations (vehicle, day, record, purpose) VALUES (?, ?, ?, ?) "
               "ON CONFLICT (vehicle, day, record) DO UPDATE SET purpose = excluded.purpose",
               [&](Statement& s) { s.bind(4, purpose); });
}

void set_trip_private(Database& db, std::string_view vehicle, const TripPlace& trip,
                      std::optional<bool> corrected_private) {
    set_column(db, vehicle, trip,
               "INSERT INTO trip_annotations (vehicle, day, record, private) VALUES (?, ?, ?, ?) "
               "ON CONFLICT (vehicle, day, record) DO UPDATE SET private = excluded.private",
               [&](Statement& s) {
                   if (corrected_private)
                       s.bind(4, *corrected_private ? 1 : 0);
                   else
                       s.bind_null(4);
               });
}

}  // namespace tripdesk::store
