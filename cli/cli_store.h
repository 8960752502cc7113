#pragma once
// The database as the commands that read the journal's entries open it
// (journal, export gpx): its condition and the recoveries not yet
// acknowledged are printed on stderr, and entries that cannot be read stop
// the command rather than let it pass for complete.
#include <optional>
#include <string>

#include "cli/cli_settings.h"
#include "store/store.h"

namespace tripdesk::cli {

store::Store open_store(const CommandSettings& settings);

// <data folder>/tripdesk.sqlite
std::string database_path(const CommandSettings& settings);

// Prints why the stored entries are not known and returns true; false when they are.
bool content_unknown(const store::Store& store, const CommandSettings& settings);

// Prints why reading the entries failed (another program locks the file,
// it cannot be read), for a SqliteError thrown while reading them.
void print_unread_reason(const store::SqliteError& error, const CommandSettings& settings);

}  // namespace tripdesk::cli
