#include "store/schema.h"

#include <array>
#include <string_view>

#include "store/ledger_carry_over.h"

namespace tripdesk::store {

namespace {

// A migration's statements and, where rows must be rewritten in C++ (the
// ledger's hashes), the step that follows them in the same transaction.
struct Migration {
    std::string_view sql;
    void (*then)(Database&) = nullptr;
};

// Append only: a released migration never changes, a change of the schema
// is a new entry.
constexpr std::array<Migration, 6> kMigrations = {{
    // 1: what the user adds to the journal.
    {R"sql(
        CREATE TABLE drivers (
            key_text TEXT PRIMARY KEY,
            name     TEXT NOT NULL
        );
        CREATE TABLE odometer_readings (
            vehicle TEXT NOT NULL,
            date    TEXT NOT NULL,  -- YYYY-MM-DD: valid from the start of that day
            km      REAL NOT NULL,
            PRIMARY KEY (vehicle, date)
        );
        CREATE TABLE trip_annotations (
            vehicle   TEXT NOT NULL,
            day       TEXT NOT NULL,     -- the day file's date, YYYY-MM-DD
            record    INTEGER NOT NULL,  -- the trip's first counted record, from 1
            purpose   TEXT NOT NULL DEFAULT '',
            private   INTEGER,           -- corrected flag; NULL: as recorded
            PRIMARY KEY (vehicle, day, record)
        );
    )sql"},
    // 2: reverse-geocoding answers, fetched again once they are old.
    {R"sql(
        CREATE TABLE geocoding_cache (
            lat_e4  INTEGER NOT NULL,  -- latitude in 0.0001 degrees, rounded
            lon_e4  INTEGER NOT NULL,
            service TEXT NOT NULL,     -- the service's address
            address TEXT NOT NULL,
            fetched TEXT NOT NULL,     -- YYYY-MM-DD
            PRIMARY KEY (lat_e4, lon_e4, service)
        );
    )sql"},
    // 3: dated driver names; vehicle labels kept trimmed and in upper case
    // (rows of one vehicle written in two cases are joined, the upper-case
    // row's values first); the record of recoveries from a damaged file.
    {R"sql(
        CREATE TABLE driver_names (
            key_text   TEXT NOT NULL,
            valid_from TEXT NOT NULL,  -- YYYY-MM-DD; '' for the key's first name: since always
            name       TEXT NOT NULL,  -- '' : no name from that date on
            PRIMARY KEY (key_text, valid_from)
        );
        INSERT INTO driver_names (key_text, valid_from, name) SELECT key_text, '', name FROM drivers;
        DROP TABLE drivers;

        CREATE TABLE vehicle_odometer (
            vehicle TEXT NOT NULL,
            date    TEXT NOT NULL,
            km      REAL NOT NULL,
            PRIMARY KEY (vehicle, date)
        );
        INSERT INTO vehicle_odometer (vehicle, date, km)
            SELECT upper(trim(vehicle, char(32, 9, 10, 13))), date, km FROM odometer_readings WHERE true
            ORDER BY vehicle = upper(trim(vehicle, char(32, 9, 10, 13)))
            ON CONFLICT (vehicle, date) DO UPDATE SET km = excluded.km;
        DROP TABLE odometer_readings;
        ALTER TABLE vehicle_odometer RENAME TO odometer_readings;

        CREATE TABLE trip_notes (
            vehicle   TEXT NOT NULL,
            day       TEXT NOT NULL,
            record    INTEGER NOT NULL,
            purpose   TEXT NOT NULL DEFAULT '',
            private   INTEGER,
            PRIMARY KEY (vehicle, day, record)
        );
        INSERT INTO trip_notes (vehicle, day, record, purpose, private)
            SELECT upper(trim(vehicle, char(32, 9, 10, 13))), day, record, purpose, private FROM trip_annotations
            WHERE true ORDER BY vehicle = upper(trim(vehicle, char(32, 9, 10, 13)))
            ON CONFLICT (vehicle, day, record) DO UPDATE SET
                purpose = CASE WHEN excluded.purpose <> '' THEN excluded.purpose ELSE purpose END,
                private = coalesce(excluded.private, private);
        DROP TABLE trip_annotations;
        ALTER TABLE trip_notes RENAME TO trip_annotations;

        CREATE TABLE recoveries (
            id           INTEGER PRIMARY KEY,
            happened     TEXT NOT NULL,  -- UTC, YYYY-MM-DD HH:MM:SS
            moved_to     TEXT NOT NULL,  -- the damaged file's new name
            acknowledged INTEGER NOT NULL DEFAULT 0
        );
        CREATE TABLE recovered_tables (
            recovery   INTEGER NOT NULL REFERENCES recoveries (id),
            table_name TEXT NOT NULL,
            saved      INTEGER NOT NULL,
            lost       INTEGER,  -- NULL: not known (the table's count could not be read)
            PRIMARY KEY (recovery, table_name)
        );
    )sql"},
    // 4: each day file's summary for the fleet overview, made again when the
    // file's size or time, or the options it was made with, change.
    {R"sql(
        CREATE TABLE day_summaries (
            vehicle   TEXT NOT NULL,     -- the vehicle key of the card's label
            file_name TEXT NOT NULL,     -- as the card's folder lists it
            size      INTEGER NOT NULL,  -- bytes
            modified  INTEGER NOT NULL,  -- nanoseconds since 1970
            options   TEXT NOT NULL,     -- the reading options the summary was made with
            summary   BLOB NOT NULL,
            PRIMARY KEY (vehicle, file_name)
        );
    )sql"},
    // 5: the user's own places for the journal: they name trip ends and
    // suggest how trips are classified.
    {R"sql(
        CREATE TABLE journal_places (
            name     TEXT NOT NULL PRIMARY KEY COLLATE NOCASE,
            lat      REAL NOT NULL,
            lon      REAL NOT NULL,
            radius_m REAL NOT NULL,
            kind     TEXT NOT NULL DEFAULT 'other' CHECK (kind IN ('home', 'work', 'other')),
            category TEXT CHECK (category IN ('business', 'private', 'commute')),  -- NULL: no default
            partner  TEXT NOT NULL DEFAULT '',
            purpose  TEXT NOT NULL DEFAULT ''
        );
    )sql"},
    // 6: the ledger. Every trip seen and every change the user makes is an
    // entry that is never changed or removed; the purposes, flags, names
    // and readings of the tables before it move into it as entries, and
    // those tables go.
    {R"sql(
        CREATE TABLE ledger (
            id       INTEGER PRIMARY KEY,  -- 1, 2, 3 ... in order of entry
            time     TEXT NOT NULL,        -- UTC, YYYY-MM-DD HH:MM:SS
            user     TEXT NOT NULL,        -- the system user
            vehicle  TEXT NOT NULL,        -- trimmed, upper case; '' for no vehicle's entries
            date     TEXT NOT NULL,        -- YYYY-MM-DD or '' (see store/ledger.h)
            record   INTEGER NOT NULL,
            subject  TEXT NOT NULL,
            field    TEXT NOT NULL,
            old      TEXT NOT NULL,
            new      TEXT NOT NULL,
            reason   TEXT NOT NULL,
            kind     TEXT NOT NULL,        -- entry, completion, correction
            seq      INTEGER,              -- a trip's number in its vehicle's year
            seq_year INTEGER,
            day_size INTEGER,              -- the bytes of the trip's day file read
            day_hash TEXT,                 -- and their SHA-256
            prev     TEXT NOT NULL,        -- the previous entry's hash
            hash     TEXT NOT NULL         -- SHA-256 of this entry with prev
        );
        CREATE INDEX ledger_by_vehicle ON ledger (vehicle, date);
        CREATE INDEX ledger_by_subject ON ledger (subject) WHERE subject <> '';
        CREATE UNIQUE INDEX ledger_trip_once ON ledger (vehicle, date, record) WHERE field = 'trip';
        CREATE UNIQUE INDEX ledger_number_once ON ledger (vehicle, seq_year, seq) WHERE field = 'trip';
        CREATE TRIGGER ledger_never_changed BEFORE UPDATE ON ledger
            BEGIN SELECT RAISE(ABORT, 'ledger entries are never changed'); END;
        CREATE TRIGGER ledger_never_removed BEFORE DELETE ON ledger
            BEGIN SELECT RAISE(ABORT, 'ledger entries are never removed'); END;
    )sql",
     carry_edits_into_ledger},
}};

}  // namespace

int latest_schema_version() { return static_cast<int>(kMigrations.size()); }

void migrate(Database& db, int target) {
    if (db.user_version() >= target) return;
    for (int version = 1; version <= target; ++version) {
        Transaction change(db);
        // Read inside the transaction: another connection may have migrated
        // while this one waited for the lock.
        if (db.user_version() >= version) continue;
        const Migration& m = kMigrations[static_cast<size_t>(version - 1)];
        db.exec(m.sql);
        if (m.then) m.then(db);
        db.set_user_version(version);
        change.commit();
    }
}

}  // namespace tripdesk::store
