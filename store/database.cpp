/*
 * Wraps the SQLite C API in RAII types that throw SqliteError on failure. Database owns a
 * connection. Statement owns one prepared statement that borrows that connection and must not
 * outlive it. Transaction and ReadTransaction bracket work on a connection, and they nest inside a
 * transaction that is already open. Errors carry SQLite's extended code, and SqliteError
 * classifies them by the primary code in the low byte.
 */
#include "store/database.h"

#include <sqlite3.h>

#include <utility>

namespace tripdesk::store {

namespace {

[[noreturn]] void fail(sqlite3* db, int code, std::string_view context = {}) {
    // With a connection, its latest message is used; without one, the code's generic text is used.
    std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    if (!context.empty()) message = std::string(context) + ": " + message;
    throw SqliteError(code, message);
}

void check(sqlite3* db, int code) {
    // Reports the connection's extended code rather than the primary code that was returned.
    if (code != SQLITE_OK) fail(db, db ? sqlite3_extended_errcode(db) : code);
}

// "file:" URI of a path, with the characters a URI gives meaning to escaped.
std::string file_uri(const std::string& path, std::string_view query) {
    std::string uri = "file:";
    for (const char c : path) {
        // For example, "/d/a?b.db" becomes "file:/d/a%3Fb.db?..." so that the ? is not taken as
        // the start of the query.
        if (c == '%' || c == '?' || c == '#') {
            static const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[static_cast<unsigned char>(c) >> 4];
            uri += hex[static_cast<unsigned char>(c) & 15];
        } else {
            uri += c;
        }
    }
    return uri + "?" + std::string(query);
}

sqlite3* open_connection(const std::string& name, int flags) {
    sqlite3* db = nullptr;
    // SQLITE_OPEN_URI is always set; a name without the file: prefix is still opened as a plain
    // file name.
    const int rc = sqlite3_open_v2(name.c_str(), &db, flags | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) {
        const int code = db ? sqlite3_extended_errcode(db) : rc;
        const std::string message = (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)) + (": " + name);
        // db may hold a handle even on failure, so it is closed here; closing null is harmless.
        sqlite3_close(db);
        throw SqliteError(code, message);
    }
    // Makes result codes extended, which is the form SqliteError's tests mask.
    sqlite3_extended_result_codes(db, 1);
    return db;
}

// True when the connection can read the schema (a read-only connection to a
// WAL file needs its shared-memory file, which a read-only folder may lack).
bool readable(sqlite3* db) {
    return sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace

SqliteError::SqliteError(int code, const std::string& message) : IoError(message), code_(code) {}

bool SqliteError::damaged() const {
    // The low byte of an extended code is its primary code.
    const int primary = code_ & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool SqliteError::busy() const {
    const int primary = code_ & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool SqliteError::not_writable() const {
    const int primary = code_ & 0xFF;
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM ||
           primary == SQLITE_AUTH;
}

// ---- Statement ----

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    check(db_, sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr));
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

// The moved-from statement is left null, so its destructor's finalize does nothing.
Statement::Statement(Statement&& other) noexcept : db_(other.db_), stmt_(std::exchange(other.stmt_, nullptr)) {}

Statement& Statement::bind(int index, int64_t value) {
    check(db_, sqlite3_bind_int64(stmt_, index, value));
    return *this;
}

Statement& Statement::bind(int index, double value) {
    check(db_, sqlite3_bind_double(stmt_, index, value));
    return *this;
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so value may end right after the call.
Statement& Statement::bind(int index, std::string_view value) {
    // An empty view may have no data at all, which SQLite would bind as NULL.
    check(db_, sqlite3_bind_text(stmt_, index, value.data() ? value.data() : "", static_cast<int>(value.size()),
                                 SQLITE_TRANSIENT));
    return *this;
}

Statement& Statement::bind_blob(int index, std::string_view bytes) {
    check(db_, sqlite3_bind_blob64(stmt_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT));
    return *this;
}

Statement& Statement::bind_null(int index) {
    check(db_, sqlite3_bind_null(stmt_, index));
    return *this;
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The extended code is read before reset, so reset cannot replace it; reset readies the
    // statement for reuse.
    const int code = sqlite3_extended_errcode(db_);
    sqlite3_reset(stmt_);
    fail(db_, code);
}

void Statement::run() {
    // Steps to completion and discards any rows.
    while (step()) {
    }
}

void Statement::reset() { sqlite3_reset(stmt_); }

bool Statement::is_null(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

int64_t Statement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

double Statement::real(int column) const { return sqlite3_column_double(stmt_, column); }

std::string Statement::text(int column) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // The length comes from column_bytes, so embedded NUL bytes survive; SQL NULL reads as "".
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}

std::string Statement::blob(int column) const {
    const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}

// ---- Database ----

Database::Database(const std::string& path, Mode mode, int busy_timeout_ms) {
    // This mode creates the file when it is missing.
    if (mode == Mode::read_write_create) {
        db_ = open_connection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    } else {
        // Opens read-only through a URI; readable then probes whether the schema can actually be
        // read.
        db_ = open_connection(file_uri(path, "mode=ro"), SQLITE_OPEN_READONLY);
        // Only the probe's code decides the fallback. Other failures keep this connection, and
        // they surface on first use.
        const int primary = readable(db_) ? SQLITE_OK : sqlite3_extended_errcode(db_) & 0xFF;
        if (primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY) {
            // No shared-memory file and no right to make one: read the file
            // as it stands (what a crash left in its WAL stays unread).
            sqlite3_close(db_);
            // immutable=1 skips locking and the WAL entirely.
            db_ = open_connection(file_uri(path, "immutable=1"), SQLITE_OPEN_READONLY);
        }
    }
    // Waits up to busy_timeout_ms on a lock before SQLITE_BUSY is returned.
    sqlite3_busy_timeout(db_, busy_timeout_ms);
}

Database::~Database() { sqlite3_close(db_); }

Database::Database(Database&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

Database& Database::operator=(Database&& other) noexcept {
    if (this != &other) {
        // Closes the current connection before taking the other's.
        sqlite3_close(db_);
        db_ = std::exchange(other.db_, nullptr);
    }
    return *this;
}

void Database::exec(std::string_view sql) {
    // Copied to get the NUL terminator that sqlite3_exec needs.
    const std::string text(sql);
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        // The message is copied before the buffer is freed.
        const std::string message = error ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        throw SqliteError(sqlite3_extended_errcode(db_), message);
    }
}

int Database::user_version() {
    Statement s = prepare("PRAGMA user_version");
    // No row gives 0.
    return s.step() ? static_cast<int>(s.integer(0)) : 0;
}

void Database::set_user_version(int version) { exec("PRAGMA user_version = " + std::to_string(version)); }

void Database::copy_into(Database& target) {
    // Copies this database's main schema over target's and replaces its contents.
    sqlite3_backup* backup = sqlite3_backup_init(target.db_, "main", db_, "main");
    if (!backup) fail(target.db_, sqlite3_extended_errcode(target.db_));
    // -1 copies every page in one step; the result is checked through finish.
    sqlite3_backup_step(backup, -1);
    check(target.db_, sqlite3_backup_finish(backup));
}

// ---- Transaction ----

// Savepoints of one name nest: RELEASE and ROLLBACK TO act on the innermost.
Transaction::Transaction(Database& db) : db_(db), nested_(sqlite3_get_autocommit(db.handle()) == 0) {
    // Outside autocommit, a transaction is already open, so a savepoint nests in it. Otherwise
    // IMMEDIATE takes the write lock at the start.
    db_.exec(nested_ ? "SAVEPOINT nested_change" : "BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    if (!open_) return;
    // Errors are ignored: SQLite may already have rolled back the whole transaction.
    const char* undo = nested_ ? "ROLLBACK TO nested_change; RELEASE nested_change" : "ROLLBACK";
    sqlite3_exec(db_.handle(), undo, nullptr, nullptr, nullptr);
}

void Transaction::commit() {
    // open_ is cleared only after exec returns, so if exec throws, the destructor still rolls
    // back.
    db_.exec(nested_ ? "RELEASE nested_change" : "COMMIT");
    open_ = false;
}

// ---- ReadTransaction ----

ReadTransaction::ReadTransaction(Database& db) : db_(db), nested_(sqlite3_get_autocommit(db.handle()) == 0) {
    // DEFERRED takes no lock until the first read, and a nested read joins the outer transaction.
    if (!nested_) db_.exec("BEGIN DEFERRED");
}

// Ending a read changes nothing: should COMMIT fail, ROLLBACK ends it the same.
ReadTransaction::~ReadTransaction() {
    // A nested read ends with its outer transaction.
    if (nested_) return;
    if (sqlite3_exec(db_.handle(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace tripdesk::store
