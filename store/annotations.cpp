#include "store/annotations.h"

namespace tripdesk::store {

std::map<TripPlace, TripAnnotation> trip_annotations(Database& db, std::string_view vehicle, const CalendarDate& from,
                                                     const CalendarDate& to) {
    std::map<TripPlace, TripAnnotation> found;
    Statement s = db.prepare(
        "SELECT day, record, purpose, private FROM trip_annotations WHERE vehicle = ? AND day BETWEEN ? AND ?");
    s.bind(1, vehicle).bind(2, iso_date(from)).bind(3, iso_date(to));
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

void set_trip_annotation(Database& db, std::string_view vehicle, const TripPlace& trip,
                         const TripAnnotation& annotation) {
    Transaction change(db);
    if (annotation.purpose.empty() && !annotation.corrected_private) {
        db.prepare("DELETE FROM trip_annotations WHERE vehicle = ? AND day = ? AND record = ?")
            .bind(1, vehicle)
            .bind(2, iso_date(trip.first))
            .bind(3, trip.second)
            .run();
    } else {
        Statement s = db.prepare(
            "INSERT INTO trip_annotations (vehicle, day, record, purpose, private) VALUES (?, ?, ?, ?, ?) "
            "ON CONFLICT (vehicle, day, record) DO UPDATE SET purpose = excluded.purpose, private = excluded.private");
        s.bind(1, vehicle).bind(2, iso_date(trip.first)).bind(3, trip.second).bind(4, annotation.purpose);
        if (annotation.corrected_private)
            s.bind(5, *annotation.corrected_private ? 1 : 0);
        else
            s.bind_null(5);
        s.run();
    }
    change.commit();
}

}  // namespace tripdesk::store
