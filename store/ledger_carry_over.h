#pragma once
// Moves what a database from before the ledger holds (trip purposes and
// flags, dated driver names, odometer readings) into the ledger as entries,
// then drops those tables: nothing the user entered is lost, and from then
// on it is part of the chain. Runs inside the migration's transaction.
#include "store/database.h"

namespace tripdesk::store {

// The reason the carried entries give: they were made before changes were kept.
inline constexpr const char* kSlovakCarriedOverReason = "zapísané pred vedením histórie zmien";

void carry_edits_into_ledger(Database& db);

}  // namespace tripdesk::store
