#pragma once
// Answers of the reverse-geocoding service kept for later runs. An entry is
// keyed by the position rounded to 0.0001 degrees (about 11 m) and the
// service's address; it holds the address and the date it was fetched, and
// it counts only while it is at most `max_age_days` days old (services allow
// caching for a limited time).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/iso_date.h"
#include "store/database.h"

namespace tripdesk::store {

// Degrees in the cache's unit, 0.0001 degrees, rounded to the nearest.
int64_t cache_units(double degrees);

class GeocodingCache {
public:
    GeocodingCache(Database& db, int max_age_days);

    // The address of the position's entry for this service, unless the entry
    // is older than the age limit on `today`.
    std::optional<std::string> find(double lat, double lon, std::string_view service, const CalendarDate& today);
    // Keeps a fetched address dated `today`, replacing an older entry. One
    // transaction. A write the database refuses (another program holds its
    // lock, it cannot be written) is skipped, and so is every later one:
    // the cache never stops what asked for the address.
    void put(double lat, double lon, std::string_view service, std::string_view address, const CalendarDate& today);
    // SQLite's reason for the first skipped write; empty when none was skipped.
    const std::string& skipped_writes() const { return skipped_; }

private:
    void write(double lat, double lon, std::string_view service, std::string_view address, const CalendarDate& today);

    Database& db_;
    int max_age_days_;
    Statement find_;
    std::string skipped_;
};

}  // namespace tripdesk::store
