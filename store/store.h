#pragma once
// The program's database, "tripdesk.sqlite" in the data folder: what the
// user adds to the trip journal (drivers, odometer readings, purposes and
// corrections) and the reverse-geocoding cache. The day files stay the
// source of every trip; nothing here changes them.
//
// Opening never fails for the journal's sake: whatever goes wrong, the
// caller gets a working database and a condition that says what happened.
//   * A damaged file (no database, broken content) is moved aside under a
//     dated name, never deleted, and a new one is started with every row
//     that can still be read from it (store/recovery.h).
//   * When the folder or the file cannot be written, or the file comes from
//     a newer program, the content is copied into memory: the journal shows
//     it and takes edits for this run, but nothing is saved.
//   * When another program holds the file locked beyond the busy timeout,
//     or the file cannot be read, the condition says that what it holds is
//     unknown: a journal then writes nothing rather than one without the
//     user's entries.
//
// A missing data folder is created first, as every command does.#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "store/database.h"
#include "store/recovery.h"

namespace tripdesk::store {

inline constexpr const char* kDatabaseFileName = "tripdesk.sqlite";
// How long a change (and opening) waits for another running instance's lock.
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
    // Whether what the file holds was read.
    enum class Content {
        read,        // read (or there is no file yet)
        in_use,      // another program holds it locked
        unreadable,  // it could not be read for another reason
    };
    Content content = Content::read;
    // The rows carried over from the damaged file; none without damage.
    std::optional<Recovery> recovery;
};

class Store {
public:
    // Opens or creates <data_folder>/tripdesk.sqlite in WAL mode and brings
    // its schema up to date. `now` dates the name of a damaged file.
    static Store open(const std::string& data_folder, std::chrono::system_clock::time_point now,
                      int busy_timeout_ms = kBusyTimeoutMs);
    // A database in memory, saved nowhere (tests, and --offline style use).
    static Store in_memory();

    Database& db() { return *db_; }
    const StoreCondition& condition() const { return condition_; }
    bool saves() const { return condition_.not_saved == StoreCondition::NotSaved::no; }
    // Whether what the file holds is known (read, or no file yet).
    bool content_read() const { return condition_.content == StoreCondition::Content::read; }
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
