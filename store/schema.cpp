#include "store/schema.h"

#include <array>
#include <string_view>

namespace tripdesk::store {

namespace {

// Append only: a released migration never changes, a change of the schema
// is a new entry.
constexpr std::array<std::string_view, 2> kMigrations = {
    // 1: what the user adds to the journal.
    R"sql(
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
    )sql",
    // 2: reverse-geocoding answers, fetched again once they are old.
    R"sql(
        CREATE TABLE geocoding_cache (
            lat_e4  INTEGER NOT NULL,  -- latitude in 0.0001 degrees, rounded
            lon_e4  INTEGER NOT NULL,
            service TEXT NOT NULL,     -- the service's address
            address TEXT NOT NULL,
            fetched TEXT NOT NULL,     -- YYYY-MM-DD
            PRIMARY KEY (lat_e4, lon_e4, service)
        );
    )sql",
};

}  // namespace

int latest_schema_version() { return static_cast<int>(kMigrations.size()); }

void migrate(Database& db, int target) {
    if (db.user_version() >= target) return;
    for (int version = 1; version <= target; ++version) {
        Transaction change(db);
        // Read inside the transaction: another connection may have migrated
        // while this one waited for the lock.
        if (db.user_version() >= version) continue;
        db.exec(kMigrations[static_cast<size_t>(version - 1)]);
        db.set_user_version(version);
        change.commit();
    }
}

}  // namespace tripdesk::store
