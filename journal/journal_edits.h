#pragma once
// The user's changes to a journal: each is stored in the database in one
// transaction that writes only the changed field, and shown at once in the
// journal's rows and totals. The day files are never changed.
#include <string>

#include "common/iso_date.h"
#include "journal/journal.h"
#include "store/database.h"

namespace tripdesk::journal {

// Sets the purpose of trip `row`.
void set_trip_purpose(store::Database& db, Journal& journal, size_t row, const std::string& purpose);
// Sets the private/business flag of trip `row`. A flag equal to the recorded
// one is no correction (the database keeps none).
void set_trip_private(store::Database& db, Journal& journal, size_t row, bool is_private);
// Both, each written only when it differs from the row: an unchanged field
// never overwrites what another program stored meanwhile.
void set_trip_note(store::Database& db, Journal& journal, size_t row, const std::string& purpose, bool is_private);

// Names the driver of key `key_text` from `from` on (the key's first name:
// since always) in the database and in the rows of that key it covers; an
// empty name forgets the key's names.
void set_driver(store::Database& db, Journal& journal, const std::string& key_text, const std::string& name,
                const CalendarDate& from);

}  // namespace tripdesk::journal
