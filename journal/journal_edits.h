#pragma once
// The user's changes to a journal: each becomes a ledger entry in one
// transaction that concerns only the changed field (journal/trip_edit.h),
// and shows at once in the journal's rows and totals. The day files are
// never changed.
#include <optional>
#include <string>

#include "common/iso_date.h"
#include "journal/journal.h"
#include "journal/trip_edit.h"
#include "store/database.h"

namespace tripdesk::journal {

// Changes the purpose, partner or category (by name, "" : as recorded) of
// trip `row`; a correction is added to the row's corrections, and the row no
// longer awaits confirmation while any of its values is the user's. Returns the
// entry made, none when the row already said that. Throws as append_trip_edit.
std::optional<store::LedgerEntry> edit_trip(store::Database& db, Journal& journal, size_t row, TripField field,
                                            const std::string& value, const std::string& reason,
                                            const EditRules& rules);

// Edits recorded without asking for a reason: today by the system's clock
// in UTC, the default lock, corrections taken without one (edits carried
// over from elsewhere, and tests that are not about the reason).
EditRules lenient_edit_rules();

// Sets the purpose of trip `row`.
void set_trip_purpose(store::Database& db, Journal& journal, size_t row, const std::string& purpose,
                      const EditRules& rules = lenient_edit_rules(), const std::string& reason = {});
// Sets the private/business flag of trip `row`. A flag equal to the recorded
// one is the recorded category.
void set_trip_private(store::Database& db, Journal& journal, size_t row, bool is_private,
                      const EditRules& rules = lenient_edit_rules(), const std::string& reason = {});
// Both, each written only when it differs from the row: an unchanged field
// never overwrites what another program stored meanwhile.
void set_trip_note(store::Database& db, Journal& journal, size_t row, const std::string& purpose, bool is_private,
                   const EditRules& rules = lenient_edit_rules(), const std::string& reason = {});

// Names the driver of key `key_text` from `from` on (the key's first name:
// since always) in the database and in the rows of that key it covers; an
// empty name forgets the key's names.
// A rename or a forgotten name is a correction: `note` says why.
void set_driver(store::Database& db, Journal& journal, const std::string& key_text, const std::string& name,
                const CalendarDate& from, const store::EditNote& note = {});

}  // namespace tripdesk::journal
