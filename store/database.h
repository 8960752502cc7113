#pragma once
// A thin C++ wrapper over SQLite's C interface: one connection, prepared
// statements with typed binding and reading, and an immediate transaction
// that rolls back unless committed. Failures throw SqliteError, an IoError
// that carries SQLite's message and result code.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/io_error.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tripdesk::store {

class SqliteError : public IoError {
public:
    SqliteError(int code, const std::string& message);
    // The extended result code (SQLITE_BUSY, SQLITE_CORRUPT, ...).
    int code() const { return code_; }
    // True when the file is no database or its content is broken.
    bool damaged() const;
    // True when the file or its folder cannot be written.
    bool not_writable() const;
    // True when another connection held a lock beyond the busy timeout.
    bool busy() const;

private:
    int code_;
};

class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters are numbered from 1, as in SQL's "?".
    Statement& bind(int index, int64_t value);
    Statement& bind(int index, int value) { return bind(index, static_cast<int64_t>(value)); }
    Statement& bind(int index, double value);
    Statement& bind(int index, std::string_view value);
    Statement& bind(int index, const char* value) { return bind(index, std::string_view(value)); }
    Statement& bind_null(int index);
    // Bytes stored as they are (a BLOB), read back with blob().
    Statement& bind_blob(int index, std::string_view bytes);

    // Runs to the next row: true when there is one, false when done.
    bool step();
    // Runs a statement that returns no rows to its end.
    void run();
    // Back to the start, bindings kept, for running it again.
    void reset();

    // Columns are numbered from 0.
    bool is_null(int column) const;
    int64_t integer(int column) const;
    double real(int column) const;
    std::string text(int column) const;
    // A BLOB column's bytes as they are stored.
    std::string blob(int column) const;

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

class Database {
public:
    enum class Mode {
        read_write_create,  // opens or creates the file
        read_only,          // opens an existing file, changes nothing
    };
    // Opens `path`; ":memory:" gives a private database in memory. Sets the
    // busy timeout so a second connection waits for a writer instead of
    // failing. Throws SqliteError.
    Database(const std::string& path, Mode mode, int busy_timeout_ms);
    ~Database();
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs statements that return no rows, separated by ";".
    void exec(std::string_view sql);
    Statement prepare(std::string_view sql) { return Statement(db_, sql); }

    // PRAGMA user_version: the schema version the file holds.
    int user_version();
    void set_user_version(int version);

    // Copies this whole database into `target` (SQLite's online backup).
    void copy_into(Database& target);

    sqlite3* handle() { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// One change: BEGIN IMMEDIATE takes the write lock at once (waiting through
// the busy timeout when another connection holds it), so a change never
// fails halfway on a lock. Rolled back when destroyed uncommitted.
// Opened while the connection already is in a transaction, it is a savepoint
// of that one: its commit keeps its changes for the outer transaction to
// commit or roll back, so several changes that each hold a transaction of
// their own can be made all or nothing.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& db_;
    bool nested_;
    bool open_ = true;
};

// Many reads as one: every statement in its scope reads the same snapshot,
// and the file is locked once for all of them instead of once a statement
// (thousands of small look-ups cost mostly their locking). For reading only:
// a change made in its scope would be kept only when it ends, and could find
// its snapshot outdated. Inside a transaction already open it adds nothing.
class ReadTransaction {
public:
    explicit ReadTransaction(Database& db);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    Database& db_;
    bool nested_;
};

}  // namespace tripdesk::store
