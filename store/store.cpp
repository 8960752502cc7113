#include "store/store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <thread>

#include "store/schema.h"

namespace tripdesk::store {

namespace {

using NotSaved = StoreCondition::NotSaved;

std::unique_ptr<Database> memory_database() {
    return std::make_unique<Database>(":memory:", Database::Mode::read_write_create, kBusyTimeoutMs);
}

using Content = StoreCondition::Content;

bool exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

// Empty when this process may write `path`; otherwise the system's reason.
// Judged by the effective rights, as the writes themselves will be.
std::string write_refusal(const std::string& path) {
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0) return {};
    return path + ": " + std::strerror(errno);
}

// Throws SqliteError when the file at `path` does not start as a database
// file does. Checked before SQLite opens it: SQLite removes the WAL beside a
// file shorter than one page, and a damaged file's WAL is kept with it.
void check_header(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char head[16] = {};
    in.read(head, sizeof head);
    const auto got = static_cast<size_t>(in.gcount());
    if (got > 0 && (got < sizeof head || std::memcmp(head, "SQLite format 3", sizeof head) != 0))
        throw SqliteError(SQLITE_NOTADB, path + ": file is not a database");
}

// Throws SqliteError when the file is no database or its content is broken.
void check_health(Database& db) {
    Statement check = db.prepare("PRAGMA quick_check");
    while (check.step()) {
        const std::string line = check.text(0);
        if (line != "ok") throw SqliteError(SQLITE_CORRUPT, line);
    }
}

// The file holds drivers' names, trip purposes and places: only its owner
// may read it, like the settings file. The file is made (or an older one
// narrowed) 0600 before SQLite opens it; SQLite gives the -wal and -shm files
// the main file's mode, and ones an earlier run left are narrowed too. A file
// that cannot be opened here is left to SQLite to report.
void make_owner_only(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::string file = path + suffix;
        const int flags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | (*suffix ? 0 : O_CREAT);
        const int fd = ::open(file.c_str(), flags, 0600);
        if (fd < 0) continue;
        ::fchmod(fd, 0600);
        ::close(fd);
    }
}

// The damaged file and its WAL companions under the dated name. Returns the
// new name; throws IoError when the main file cannot be moved.
std::string move_aside(const std::string& path, std::chrono::system_clock::time_point now) {
    const std::string base = damaged_file_name(path, now);
    std::string target = base;
    for (int n = 2; exists(target); ++n) target = base + "-" + std::to_string(n);
    if (std::rename(path.c_str(), target.c_str()) != 0) throw_errno(path);
    for (const char* companion : {"-wal", "-shm"}) {
        // A WAL left beside a new file would be replayed into it.
        const std::string from = path + companion;
        if (exists(from)) std::rename(from.c_str(), (target + companion).c_str());
    }
    return target;
}

// The content of a file that is not saved into, copied into memory so edits
// of this run work. Throws SqliteError.
std::unique_ptr<Database> memory_copy(const std::string& path, int busy_timeout_ms) {
    auto db = memory_database();
    if (exists(path)) {
        check_header(path);
        Database file(path, Database::Mode::read_only, busy_timeout_ms);
        check_health(file);
        file.copy_into(*db);
    }
    if (db->user_version() <= latest_schema_version()) migrate(*db);
    return db;
}

}  // namespace

std::string damaged_file_name(const std::string& path, std::chrono::system_clock::time_point now) {
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    return path + ".damaged-" + stamp;
}

Store::Store(std::unique_ptr<Database> db, StoreCondition condition, std::string path)
    : db_(std::move(db)), condition_(std::move(condition)), path_(std::move(path)) {}

Store Store::in_memory() {
    auto db = memory_database();
    migrate(*db);
    StoreCondition condition;
    return Store(std::move(db), condition, {});
}

Store Store::open(const std::string& data_folder, std::chrono::system_clock::time_point now, int busy_timeout_ms) {
    const std::string path = (std::filesystem::path(data_folder) / kDatabaseFileName).string();
    StoreCondition condition;
    std::error_code ignored;  // a folder that cannot be made is judged below
    std::filesystem::create_directories(data_folder, ignored);

    // Not saved: keep what the file holds (if it can be read) in memory.
    auto unsaved = [&](NotSaved why, std::string reason) {
        condition.not_saved = why;
        condition.reason = std::move(reason);
        std::unique_ptr<Database> db;
        try {
            if (condition.content != Content::read) throw SqliteError(SQLITE_BUSY, condition.reason);
            db = memory_copy(path, busy_timeout_ms);
        } catch (const SqliteError& e) {
            if (e.damaged() && !condition.damaged) {
                condition.damaged = true;
                condition.damage = e.what();
            } else if (!e.damaged() && condition.content == Content::read) {
                condition.reason += std::string("; ") + e.what();  // its content is not shown either
                condition.content = e.busy() ? Content::in_use : Content::unreadable;
            }
            db = memory_database();
            migrate(*db);
        }
        return Store(std::move(db), condition, {});
    };

    for (int attempt = 0;; ++attempt) {
        std::string refusal = write_refusal(data_folder);
        if (refusal.empty() && exists(path)) refusal = write_refusal(path);
        if (!refusal.empty()) return unsaved(NotSaved::read_only, refusal);
        try {
            if (exists(path)) {
                // Judged through a read-only connection, which never
                // checkpoints or removes a WAL: a damaged file and its WAL
                // are moved aside as they were found.
                check_header(path);
                Database probe(path, Database::Mode::read_only, busy_timeout_ms);
                check_health(probe);
                if (probe.user_version() > latest_schema_version()) return unsaved(NotSaved::newer_version, path);
            }
            make_owner_only(path);
            auto db = std::make_unique<Database>(path, Database::Mode::read_write_create, busy_timeout_ms);
            // Switching to WAL needs the file alone and SQLite does not wait for
            // that: a second program opening a new file at the same moment tries
            // again within the busy timeout.
            for (const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(busy_timeout_ms);;) {
                try {
                    db->exec("PRAGMA journal_mode = WAL");
                    break;
                } catch (const SqliteError& e) {
                    if (!e.busy() || std::chrono::steady_clock::now() >= deadline) throw;
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
            }
            if (!condition.damaged_moved_to.empty() && db->user_version() == 0)
                condition.recovery = recover_rows(*db, condition.damaged_moved_to, now);
            else
                migrate(*db);
            return Store(std::move(db), condition, path);
        } catch (const SqliteError& e) {
            if (e.damaged() && attempt == 0) {
                condition.damaged = true;
                condition.damage = e.what();
                try {
                    condition.damaged_moved_to = move_aside(path, now);
                } catch (const IoError& moving) {
                    return unsaved(NotSaved::cannot_open, moving.what());
                }
                continue;  // start a new file
            }
            if (e.busy()) {
                // Waiting again for a memory copy would only double the wait.
                condition.content = Content::in_use;
                condition.reason = e.what();
                return unsaved(NotSaved::cannot_open, e.what());
            }
            return unsaved(e.not_writable() ? NotSaved::read_only : NotSaved::cannot_open, e.what());
        }
    }
}

}  // namespace tripdesk::store
