#include "store/recovery.h"

#include <sqlite3.h>

#include <ctime>
#include <memory>

#include "store/schema.h"

namespace tripdesk::store {

namespace {

// The tables holding what the user entered, and the cache, as the schema
// version names them.
std::vector<std::string> tables_of(Database& db) {
    std::vector<std::string> names;
    Statement s = db.prepare(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY rowid");
    while (s.step()) names.push_back(s.text(0));
    return names;
}

// One table's rows, copied as they come: a forward pass until a damaged
// page stops it, a backward pass from the end until one stops it, and each
// row id between the two asked for on its own.
class TableCopy {
public:
    TableCopy(sqlite3* from, Database& to, const std::string& table) : from_(from), to_(to), table_(table) {}

    RecoveredTable run() {
        RecoveredTable result{table_, 0, std::nullopt};
        int64_t columns = 0;
        {
            Statement info = to_.prepare("SELECT count(*) FROM pragma_table_info(?)");
            info.bind(1, table_);
            info.step();
            columns = info.integer(0);
        }
        std::string marks;
        for (int64_t i = 0; i < columns; ++i) marks += i ? ", ?" : "?";
        insert_ = std::make_unique<Statement>(to_.prepare("INSERT OR IGNORE INTO \"" + table_ + "\" VALUES (" + marks + ")"));
        columns_ = static_cast<int>(columns);

        const std::string select = "SELECT rowid, * FROM \"" + table_ + "\" ";
        int64_t low = 0;  // the highest row id the forward pass reached
        const bool forward_done = pass(select + "ORDER BY rowid", [&](int64_t id) { low = id; });
        if (!forward_done) {
            std::optional<int64_t> high;  // the lowest row id the backward pass reached
            pass(select + "WHERE rowid > " + std::to_string(low) + " ORDER BY rowid DESC",
                 [&](int64_t id) { high = id; });
            if (high) {
                constexpr int64_t kMostSingleRows = 100000;
                for (int64_t id = low + 1; id < *high && id - low <= kMostSingleRows; ++id)
                    pass(select + "WHERE rowid = " + std::to_string(id), [](int64_t) {});
            }
        }
        result.saved = saved_;
        // The count comes from the smallest b-tree, often the key's index,
        // which a damaged table page does not touch.
        sqlite3_stmt* count = nullptr;
        if (sqlite3_prepare_v2(from_, ("SELECT count(*) FROM \"" + table_ + "\"").c_str(), -1, &count, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(count) == SQLITE_ROW) {
            const int64_t total = sqlite3_column_int64(count, 0);
            result.lost = total > saved_ ? total - saved_ : 0;
        }
        sqlite3_finalize(count);
        return result;
    }

private:
    // Runs one query over the damaged file, copying each row it gives; false
    // when it stopped at damage.
    template <class Seen>
    bool pass(const std::string& sql, Seen seen) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(from_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
            sqlite3_finalize(s);
            return false;
        }
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            seen(sqlite3_column_int64(s, 0));
            copy_row(s);
        }
        sqlite3_finalize(s);
        return rc == SQLITE_DONE;
    }

    void copy_row(sqlite3_stmt* row) {
        if (sqlite3_column_count(row) != columns_ + 1) return;
        insert_->reset();
        for (int c = 0; c < columns_; ++c) {
            const int from = c + 1, to = c + 1;
            switch (sqlite3_column_type(row, from)) {
                case SQLITE_INTEGER:
                    insert_->bind(to, static_cast<int64_t>(sqlite3_column_int64(row, from)));
                    break;
                case SQLITE_FLOAT:
                    insert_->bind(to, sqlite3_column_double(row, from));
                    break;
                case SQLITE_NULL:
                    insert_->bind_null(to);
                    break;
                default: {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, from));
                    insert_->bind(to, std::string_view(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, from))));
                }
            }
        }
        try {
            insert_->run();
            if (sqlite3_changes(to_.handle()) > 0) ++saved_;
        } catch (const SqliteError&) {
            // A row the schema refuses (a damaged value) is lost like an unreadable one.
        }
    }

    sqlite3* from_;
    Database& to_;
    std::string table_;
    std::unique_ptr<Statement> insert_;
    int columns_ = 0;
    int64_t saved_ = 0;
};

std::string utc_text(std::chrono::system_clock::time_point now) {
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

}  // namespace

Recovery recover_rows(Database& db, const std::string& damaged_path, std::chrono::system_clock::time_point now) {
    Recovery recovery;
    recovery.happened = utc_text(now);
    recovery.moved_to = damaged_path;

    std::unique_ptr<Database> damaged;
    int version = 0;
    try {
        damaged = std::make_unique<Database>(damaged_path, Database::Mode::read_only, 0);
        version = damaged->user_version();
    } catch (const SqliteError&) {
        damaged.reset();  // not even the schema can be read
    }
    const bool copy = damaged && version > 0 && version <= latest_schema_version();
    // The rows go into the tables of the damaged file's own version; the
    // migrations then carry them forward as they carry any older file.
    migrate(db, copy ? version : latest_schema_version());
    if (copy) {
        Transaction change(db);
        for (const std::string& table : tables_of(db))
            recovery.tables.push_back(TableCopy(damaged->handle(), db, table).run());
        change.commit();
        migrate(db);
    }

    Transaction record(db);
    db.prepare("INSERT INTO recoveries (happened, moved_to) VALUES (?, ?)")
        .bind(1, recovery.happened)
        .bind(2, recovery.moved_to)
        .run();
    recovery.id = sqlite3_last_insert_rowid(db.handle());
    for (const RecoveredTable& t : recovery.tables) {
        Statement s = db.prepare("INSERT INTO recovered_tables (recovery, table_name, saved, lost) VALUES (?, ?, ?, ?)");
        s.bind(1, recovery.id).bind(2, t.table).bind(3, t.saved);
        if (t.lost)
            s.bind(4, *t.lost);
        else
            s.bind_null(4);
        s.run();
    }
    record.commit();
    return recovery;
}

std::vector<Recovery> unacknowledged_recoveries(Database& db) {
    std::vector<Recovery> found;
    Statement s = db.prepare("SELECT id, happened, moved_to FROM recoveries WHERE acknowledged = 0 ORDER BY id");
    while (s.step()) found.push_back({s.integer(0), s.text(1), s.text(2), {}});
    for (Recovery& r : found) {
        Statement t = db.prepare(
            "SELECT table_name, saved, lost FROM recovered_tables WHERE recovery = ? ORDER BY rowid");
        t.bind(1, r.id);
        while (t.step()) {
            RecoveredTable table{t.text(0), t.integer(1), std::nullopt};
            if (!t.is_null(2)) table.lost = t.integer(2);
            r.tables.push_back(std::move(table));
        }
    }
    return found;
}

int acknowledge_recoveries(Database& db) {
    Transaction change(db);
    db.prepare("UPDATE recoveries SET acknowledged = 1 WHERE acknowledged = 0").run();
    const int count = sqlite3_changes(db.handle());
    change.commit();
    return count;
}

}  // namespace tripdesk::store
