#pragma once
// The program's database, "tripdesk.sqlite" in the data folder: what the
// user adds to the trip journal (drivers, odometer readings, purposes and
// corrections) and the reverse-geocoding cache. The day files stay the
// source of every trip; nothing here changes them.
//
// Opening never fails for the journal's sake: whatever goes wrong, the
// caller gets a working database and a condition that says what happened.
//   * A damaged file (no database, broken content) is moved aside under a
//     dated name, never deleted, and a new one is started.
//   * When the folder or the file cannot be written, or the file comes from
//     a newer program, the content is copied into memory: the journal shows
//     it and takes edits for this run, but nothing is saved.
#include <chrono>
#include <memory>
#include <string>

#include "store/database.h"

namespace tripdesk::store {

inline constexpr const char* kDatabaseFileName = "tripdesk.sqlite";
// How long a change waits for another running instance's change.
constexpr int kBusyTimeoutMs = 10000;

struct StoreCondition {
    enum class NotSaved {
        no,
        read_only,      // the folder or the file cannot be written
        newer_version,  // the file's schema is newer than this program's
        cannot_open,    // any other failure to open or prepare the file
    };
    NotSaved not_saved = NotSaved::no;
    std::string reason;  // the system's or SQLite's message for not_saved
    // A damaged file found at opening: where it was moved (empty when it
    // could not be moved) and SQLite's message about it.
    bool damaged = false;
    std::string damaged_moved_to;
    std::string damage;
};

class Store {
public:
    // Opens or creates <data_folder>/tripdesk.sqlite in WAL mode and brings
    // its schema up to date. `now` dates the name of a damaged file.
    static Store open(const std::string& data_folder, std::chrono::system_clock::time_point now);
    // A database in memory, saved nowhere (tests, and --offline style use).
    static Store in_memory();

    Database& db() { return *db_; }
    const StoreCondition& condition() const { return condition_; }
    bool saves() const { return condition_.not_saved == StoreCondition::NotSaved::no; }
    // The file this store saves into; empty when it saves nowhere.
    const std::string& path() const { return path_; }

private:
    Store(std::unique_ptr<Database> db, StoreCondition condition, std::string path);

    std::unique_ptr<Database> db_;
    StoreCondition condition_;
    std::string path_;
};

// The name a damaged file is moved to: "<path>.damaged-YYYYMMDD-HHMMSS" (UTC).
std::string damaged_file_name(const std::string& path, std::chrono::system_clock::time_point now);

}  // namespace tripdesk::store
