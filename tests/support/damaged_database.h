#pragma once
// A database file with one damaged page, for the recovery tests: drivers, a
// reading and 400 trip notes (many pages of the notes table), and the page
// holding the note of trip 200 overwritten.
#include <chrono>
#include <cstdio>
#include <string>

#include "common/atomic_file.h"
#include "common/file_system.h"
#include "store/annotations.h"
#include "store/drivers.h"
#include "store/odometer.h"
#include "store/store.h"

namespace tripdesk::testing {

constexpr int kDamagedTrips = 400;
constexpr CalendarDate kDamagedDay{std::chrono::year(2009), std::chrono::month(3), std::chrono::day(15)};

inline std::string purpose_of(int record) {
    char text[32];
    std::snprintf(text, sizeof text, "účel jazdy %04d", record);
    return text;
}

// Makes the file in `folder` for vehicle BA-123AB on 15 March 2009 and
// returns how many notes the damaged page held (0: the page was not found).
inline int make_damaged_database(const std::string& folder, std::chrono::system_clock::time_point now) {
    {
        store::Store store = store::Store::open(folder, now);
        store::set_driver_name(store.db(), "12345678", "Ján", kDamagedDay);
        store::set_driver_name(store.db(), "0a0b0c0d", "Eva", kDamagedDay);
        store::set_odometer_reading(store.db(), "BA-123AB", {kDamagedDay, 10600.0});
        for (int r = 1; r <= kDamagedTrips; ++r)
            store::set_trip_purpose(store.db(), "BA-123AB", {kDamagedDay, r}, purpose_of(r));
        store.db().exec("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    const std::string path = folder + "/" + store::kDatabaseFileName;
    std::string bytes = read_whole_file(path);
    constexpr size_t kPageSize = 4096;
    const size_t at = bytes.find(purpose_of(200));
    if (at == std::string::npos) return 0;
    const size_t page = at / kPageSize * kPageSize;
    int held = 0;
    for (int r = 1; r <= kDamagedTrips; ++r) {
        const size_t found = bytes.find(purpose_of(r), page);
        if (found != std::string::npos && found < page + kPageSize) ++held;
    }
    bytes.replace(page, kPageSize, kPageSize, '\xA5');
    write_file_atomically(path, bytes);
    return held;
}

}  // namespace tripdesk::testing
