#pragma once
// The database's schema: an ordered list of migrations, the version the file
// holds kept in PRAGMA user_version. Migration n brings a file of version
// n - 1 to version n; a new file starts at version 0 and runs them all.
#include "store/database.h"

namespace tripdesk::store {

// The version this program writes.
int latest_schema_version();

// Runs the migrations the file lacks, up to `target`, each in its own
// transaction together with its version number, so a second connection that
// migrates at the same time waits and then finds nothing left to do. A file
// newer than `target` is left as it is.
void migrate(Database& db, int target);
inline void migrate(Database& db) { migrate(db, latest_schema_version()); }

}  // namespace tripdesk::store
