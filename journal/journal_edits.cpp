/*
 * Applies the user's changes to a loaded journal. edit_trip builds a TripEdit for one row and
 * hands it to append_trip_edit. Only when that call returns an entry does it copy the change into
 * the row, its corrections, the journal's head hash and its totals. The set_trip_* helpers turn a
 * purpose or a private flag into an edit_trip call. set_driver writes the name to the database,
 * then reads the names back for every row of that key.
 */
#include "journal/journal_edits.h"

#include <chrono>

#include "journal/trip_corrections.h"
#include "store/drivers.h"

namespace tripdesk::journal {

std::optional<store::LedgerEntry> edit_trip(store::Database& db, Journal& journal, size_t row, TripField field,
                                            const std::string& value, const std::string& reason,
                                            const EditRules& rules) {
    // at() throws std::out_of_range for a row past the end, before anything is written to the
    // database.
    JournalTrip& trip = journal.trips.at(row);
    TripEdit edit;
    edit.vehicle = journal.vehicle;
    edit.trip = {trip.day_file, trip.record};
    edit.trip_date = trip.date;
    edit.field = field;
    edit.value = value;
    edit.reason = reason;
    std::optional<store::LedgerEntry> made = append_trip_edit(db, edit, rules);
    // No entry means the ledger already held this value: the row, its hash and the totals are left
    // as they were.
    if (!made) return made;
    switch (field) {
        case TripField::purpose:
            trip.purpose = value;
            break;
        case TripField::partner:
            trip.partner = value;
            break;
        case TripField::category: {
            // A name parse_category does not accept, such as the "" that means as recorded, falls
            // back to the category the trip was recorded with. Taking a category back therefore
            // restores the recorded private and commute flags.
            const store::TripCategory category =
                store::parse_category(value).value_or(store::recorded_category(trip.recorded_private));
            trip.is_private = category == store::TripCategory::private_use;
            trip.commute = category == store::TripCategory::commute;
            break;
        }
    }
    // A value given answers for the trip; one taken back may leave it with none of the user's values.
    trip.awaits_confirmation =
        value.empty() &&
        !store::trip_annotations(db, journal.vehicle, trip.day_file, trip.day_file).contains({trip.day_file, trip.record});
    // Only correction entries join the row's corrections. The PDF prints one extra row for each of
    // them, so this can change the page count.
    if (made->kind == store::EntryKind::correction) trip.corrections.push_back(correction_of(*made));
    // The journal's fingerprint follows the newest ledger entry; the PDF footer prints its first
    // 16 characters.
    journal.head_hash = made->hash;
    journal.totals = totals_of(journal.trips);
    return made;
}

EditRules lenient_edit_rules() {
    EditRules rules;
    // Flooring system_clock to whole days gives the current calendar day in UTC, whatever the
    // local time zone.
    rules.today = CalendarDate(std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()));
    rules.author = store::Author::now();
    rules.reason_required = false;
    return rules;
}

void set_trip_purpose(store::Database& db, Journal& journal, size_t row, const std::string& purpose,
                      const EditRules& rules, const std::string& reason) {
    edit_trip(db, journal, row, TripField::purpose, purpose, reason, rules);
}

void set_trip_private(store::Database& db, Journal& journal, size_t row, bool is_private, const EditRules& rules,
                      const std::string& reason) {
    const JournalTrip& trip = journal.trips.at(row);
    // A flag equal to the recorded one is sent as "", so the row returns to its recorded category
    // instead of storing it as the user's value. Any other flag sends the category's name.
    const std::string value =
        is_private == trip.recorded_private ? "" : std::string(store::category_name(store::recorded_category(is_private)));
    edit_trip(db, journal, row, TripField::category, value, reason, rules);
}

void set_trip_note(store::Database& db, Journal& journal, size_t row, const std::string& purpose, bool is_private,
                   const EditRules& rules, const std::string& reason) {
    const JournalTrip& trip = journal.trips.at(row);
    // Both comparisons use the row as it stands. A purpose edit leaves is_private unchanged, so
    // the second comparison still sees the original flag.
    if (purpose != trip.purpose) set_trip_purpose(db, journal, row, purpose, rules, reason);
    if (is_private != trip.is_private) set_trip_private(db, journal, row, is_private, rules, reason);
}

void set_driver(store::Database& db, Journal& journal, const std::string& key_text, const std::string& name,
                const CalendarDate& from, const store::EditNote& note) {
    store::set_driver_name(db, key_text, name, from, note);
    // Names are read back after the write, so each row gets the name valid on its own date; trips
    // before `from` keep an earlier name of the key.
    const store::DriverNames names(db);
    for (JournalTrip& trip : journal.trips)
        if (trip.driver_key == key_text) trip.driver = names.on(key_text, trip.date);
    journal.totals = totals_of(journal.trips);
}

}  // namespace tripdesk::journal
