#pragma once
// Recovery from a damaged database file: the rows that can still be read
// are carried into the new file, table by table and row by row, and the new
// file records what happened (when, from which file, how many rows of each
// table were saved and lost) until the user acknowledges it.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/database.h"

namespace tripdesk::store {

struct RecoveredTable {
    std::string table;
    int64_t saved = 0;
    std::optional<int64_t> lost;  // none when the damaged file's count could not be read
    bool operator==(const RecoveredTable&) const = default;
};

struct Recovery {
    int64_t id = 0;
    std::string happened;  // UTC, "YYYY-MM-DD HH:MM:SS"
    std::string moved_to;  // the damaged file's name
    std::vector<RecoveredTable> tables;
};

// Fills `db`, a database still without tables, with every readable row of
// the damaged file `damaged_path` (read only, never changed), brings it to
// the latest schema and records the recovery. Tables or rows that cannot be
// read are counted as lost; nothing here throws for the damaged file's sake.
Recovery recover_rows(Database& db, const std::string& damaged_path, std::chrono::system_clock::time_point now);

// The recoveries the user has not acknowledged yet, oldest first.
std::vector<Recovery> unacknowledged_recoveries(Database& db);

// Marks every recovery acknowledged; returns how many were open. One transaction.
int acknowledge_recoveries(Database& db);

}  // namespace tripdesk::store
