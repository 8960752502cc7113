/*
 * Keeps reverse-geocoded addresses in geocoding_cache, keyed by the position in 0.0001-degree
 * integers and by the service. Look-ups reuse one prepared statement and ignore entries past the
 * age limit. Writes go through put, which runs each in its own transaction; after the first busy
 * or unwritable failure it stops writing for the rest of the object's life.
 */
#include "store/geocoding_cache.h"

#include <cmath>

namespace tripdesk::store {

// llround rounds to the nearest unit, halves away from zero; e.g. 12.34567 degrees gives 123457.
int64_t cache_units(double degrees) { return std::llround(degrees * 10000.0); }

GeocodingCache::GeocodingCache(Database& db, int max_age_days)
    : db_(db),
      max_age_days_(max_age_days),
      find_(db.prepare("SELECT address, fetched FROM geocoding_cache WHERE lat_e4 = ? AND lon_e4 = ? AND service = ?")) {}

std::optional<std::string> GeocodingCache::find(double lat, double lon, std::string_view service,
                                                const CalendarDate& today) {
    // A call that found no row returns without resetting, so the statement is reset before binding
    // again.
    find_.reset();
    find_.bind(1, cache_units(lat)).bind(2, cache_units(lon)).bind(3, service);
    if (!find_.step()) return std::nullopt;
    std::string address = find_.text(0);
    const auto fetched = parse_iso_date(find_.text(1));
    find_.reset();
    if (!fetched) return std::nullopt;
    const auto age = std::chrono::sys_days(today) - std::chrono::sys_days(*fetched);
    // Age in whole days: an entry exactly max_age_days old still counts.
    if (age.count() > max_age_days_) return std::nullopt;
    return address;
}

void GeocodingCache::put(double lat, double lon, std::string_view service, std::string_view address,
                         const CalendarDate& today) {
    // Once a write has been skipped, every later one is skipped without touching the database.
    if (!skipped_.empty()) return;
    try {
        write(lat, lon, service, address, today);
    } catch (const SqliteError& e) {
        // Any other database error is rethrown to the caller.
        if (!e.busy() && !e.not_writable()) throw;
        skipped_ = e.what();
    }
}

void GeocodingCache::write(double lat, double lon, std::string_view service, std::string_view address,
                           const CalendarDate& today) {
    Transaction change(db_);
    db_.prepare("INSERT INTO geocoding_cache (lat_e4, lon_e4, service, address, fetched) VALUES (?, ?, ?, ?, ?) "
                "ON CONFLICT (lat_e4, lon_e4, service) DO UPDATE SET address = excluded.address, "
                "fetched = excluded.fetched")
        .bind(1, cache_units(lat))
        .bind(2, cache_units(lon))
        .bind(3, service)
        .bind(4, address)
        .bind(5, iso_date(today))
        .run();
    change.commit();
}

}  // namespace tripdesk::store
