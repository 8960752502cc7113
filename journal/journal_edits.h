#pragma once
// The user's changes to a journal: each is stored in the database in one
// transaction and shown at once in the journal's rows and totals. The day
// files are never changed.
#include <string>

#include "journal/journal.h"
#include "store/database.h"

namespace tripdesk::journal {

// Sets the purpose and the private/business flag of trip `row`. A flag equal
// to the recorded one is no correction (the database keeps none).
void set_trip_note(store::Database& db, Journal& journal, size_t row, const std::string& purpose, bool is_private);

// Names the driver of key `key_text` in the database and in every row of
// that key; an empty name forgets the key's name.
void set_driver(store::Database& db, Journal& journal, const std::string& key_text, const std::string& name);

}  // namespace tripdesk::journal
