/*
 * Moves the rows of the three pre-ledger tables into the ledger through one LedgerWriter, so they
 * are numbered and chained after whatever head the ledger already has, and then drops those
 * tables. Driver names and odometer readings become completions. Each trip annotation yields a
 * purpose completion when its purpose is non-empty, and a category correction when its private
 * flag is set. Every carried entry shares one author stamp and the carried-over reason. The
 * appends and the drop run in the caller's transaction, so they stand or fall together.
 */
#include "store/ledger_carry_over.h"

#include "store/km_text.h"
#include "store/ledger.h"

namespace tripdesk::store {

void carry_edits_into_ledger(Database& db) {
    // Taken once, so every carried entry has the same time and user.
    const Author author = Author::now();
    LedgerWriter ledger(db);
    // Stamps author and reason; ledger.append then gives the entry its id, prev_hash and hash.
    auto append = [&](LedgerEntry e) {
        e.time = author.time;
        e.user = author.user;
        e.reason = kSlovakCarriedOverReason;
        ledger.append(e);
    };

    // The ORDER BY gives a fixed entry order (key, then date), so the same tables always produce
    // the same chain.
    Statement names = db.prepare("SELECT key_text, valid_from, name FROM driver_names ORDER BY key_text, valid_from");
    while (names.step()) {
        LedgerEntry e;
        e.subject = names.text(0);
        e.date = names.text(1);
        e.field = ledger_field::driver_name;
        e.new_value = names.text(2);
        e.kind = EntryKind::completion;
        append(std::move(e));
    }
    Statement readings = db.prepare("SELECT vehicle, date, km FROM odometer_readings ORDER BY vehicle, date");
    while (readings.step()) {
        LedgerEntry e;
        e.vehicle = readings.text(0);
        e.date = readings.text(1);
        e.field = ledger_field::odometer;
        e.new_value = km_text(readings.real(2));
        e.kind = EntryKind::completion;
        append(std::move(e));
    }
    Statement trips =
        db.prepare("SELECT vehicle, day, record, purpose, private FROM trip_annotations ORDER BY vehicle, day, record");
    while (trips.step()) {
        LedgerEntry e;
        e.vehicle = trips.text(0);
        e.date = trips.text(1);
        e.record = trips.integer(2);
        if (const std::string purpose = trips.text(3); !purpose.empty()) {
            e.field = ledger_field::purpose;
            e.new_value = purpose;
            e.kind = EntryKind::completion;
            // Copied rather than moved, because the same vehicle, date and record are reused for
            // the category entry below.
            append(e);
        }
        if (!trips.is_null(4)) {
            // A corrected flag changed what the tracker recorded.
            e.field = ledger_field::category;
            // A non-zero flag becomes "private" and zero becomes "business".
            e.new_value = trips.integer(4) != 0 ? "private" : "business";
            e.kind = EntryKind::correction;
            append(e);
        }
    }
    // Runs only after every row has been appended. From here on, names, readings and annotations
    // are derived from the ledger alone.
    db.exec("DROP TABLE driver_names; DROP TABLE odometer_readings; DROP TABLE trip_annotations;");
}

}  // namespace tripdesk::store
