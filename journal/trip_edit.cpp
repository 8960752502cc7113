/*
 * Turns a TripEdit into a ledger entry through the store's setter for its field. The setter
 * receives an EditNote carrying the reason, the author, whether the lock window is still open and
 * whether a reason is required. current_trip_values only forwards to store::trip_annotations.
 */
#include "journal/trip_edit.h"

#include <chrono>
#include <stdexcept>

namespace tripdesk::journal {

std::string_view field_name(TripField field) {
    switch (field) {
        case TripField::purpose:
            return store::ledger_field::purpose;
        case TripField::partner:
            return store::ledger_field::partner;
        case TripField::category:
            return store::ledger_field::category;
    }
    // Reached only for a value outside the enum's three.
    return store::ledger_field::purpose;
}

bool within_lock(const CalendarDate& trip_date, const CalendarDate& today, int lock_days) {
    // Inclusive: with lock_days 7, a trip of 1 March is within the lock on 8 March but not on 9
    // March.
    return std::chrono::sys_days(today) <= std::chrono::sys_days(trip_date) + std::chrono::days(lock_days);
}

std::optional<store::LedgerEntry> append_trip_edit(store::Database& db, const TripEdit& edit, const EditRules& rules) {
    store::EditNote note;
    note.reason = edit.reason;
    note.author = rules.author;
    // Set from the dates alone; the trip's current value is not looked at here.
    note.completes = within_lock(edit.trip_date, rules.today, rules.lock_days);
    note.reason_required = rules.reason_required;
    switch (edit.field) {
        case TripField::purpose:
            return store::set_trip_purpose(db, edit.vehicle, edit.trip, edit.value, note);
        case TripField::partner:
            return store::set_trip_partner(db, edit.vehicle, edit.trip, edit.value, note);
        case TripField::category: {
            std::optional<store::TripCategory> category;
            // An empty value means the recorded category and is passed as nullopt. An unknown name
            // throws before any setter runs.
            if (!edit.value.empty()) {
                category = store::parse_category(edit.value);
                if (!category) throw std::invalid_argument("no such category: " + edit.value);
            }
            return store::set_trip_category(db, edit.vehicle, edit.trip, category, note);
        }
    }
    return std::nullopt;
}

std::map<store::TripPlace, store::TripAnnotation> current_trip_values(store::Database& db, std::string_view vehicle,
                                                                      const CalendarDate& from, const CalendarDate& to) {
    return store::trip_annotations(db, vehicle, from, to);
}

}  // namespace tripdesk::journal
