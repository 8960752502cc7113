#include "journal/journal_edits.h"

#include "store/annotations.h"
#include "store/drivers.h"

namespace tripdesk::journal {

void set_trip_note(store::Database& db, Journal& journal, size_t row, const std::string& purpose, bool is_private) {
    JournalTrip& trip = journal.trips.at(row);
    store::TripAnnotation note;
    note.purpose = purpose;
    if (is_private != trip.recorded_private) note.corrected_private = is_private;
    store::set_trip_annotation(db, journal.vehicle, {trip.date, trip.record}, note);
    trip.purpose = purpose;
    trip.is_private = is_private;
    journal.totals = totals_of(journal.trips);
}

void set_driver(store::Database& db, Journal& journal, const std::string& key_text, const std::string& name) {
    store::set_driver_name(db, key_text, name);
    for (JournalTrip& trip : journal.trips) {
        if (trip.driver_key != key_text) continue;
        if (name.empty())
            trip.driver.reset();
        else
            trip.driver = name;
    }
}

}  // namespace tripdesk::journal
