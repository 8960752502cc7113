#include "journal/journal_edits.h"

#include "store/annotations.h"
#include "store/drivers.h"

namespace tripdesk::journal {

void set_trip_purpose(store::Database& db, Journal& journal, size_t row, const std::string& purpose) {
    JournalTrip& trip = journal.trips.at(row);
    store::set_trip_purpose(db, journal.vehicle, {trip.day_file, trip.record}, purpose);
    trip.purpose = purpose;
}

void set_trip_private(store::Database& db, Journal& journal, size_t row, bool is_private) {
    JournalTrip& trip = journal.trips.at(row);
    std::optional<bool> correction;
    if (is_private != trip.recorded_private) correction = is_private;
    store::set_trip_private(db, journal.vehicle, {trip.day_file, trip.record}, correction);
    trip.is_private = is_private;
    journal.totals = totals_of(journal.trips);
}

void set_trip_note(store::Database& db, Journal& journal, size_t row, const std::string& purpose, bool is_private) {
    const JournalTrip& trip = journal.trips.at(row);
    if (purpose != trip.purpose) set_trip_purpose(db, journal, row, purpose);
    if (is_private != trip.is_private) set_trip_private(db, journal, row, is_private);
}

void set_driver(store::Database& db, Journal& journal, const std::string& key_text, const std::string& name,
                const CalendarDate& from) {
    store::set_driver_name(db, key_text, name, from);
    const store::DriverNames names(db);
    for (JournalTrip& trip : journal.trips)
        if (trip.driver_key == key_text) trip.driver = names.on(key_text, trip.date);
    journal.totals = totals_of(journal.trips);
}

}  // namespace tripdesk::journal
