/*
 * Builds the lookup the settings choose. The Geocoder always exists; when GeoCache is on, a Store
 * opened in the data folder, its GeocodingCache and a CachedLookup wrapping the geocoder are
 * added. lookup goes through the cached one when it exists, and notices reports on the store.
 */
#include "geo/configured_lookup.h"

#include "geo/geo_settings.h"

namespace tripdesk::geo {

CalendarDate date_of(std::chrono::system_clock::time_point now) {
    // Flooring system_clock time to whole days gives the UTC date, since that clock counts from a
    // UTC epoch.
    return CalendarDate{std::chrono::floor<std::chrono::days>(now)};
}

ConfiguredLookup::ConfiguredLookup(const app::Settings& settings, const std::string& data_folder, Progress& progress,
                                   std::chrono::system_clock::time_point now)
    : geocoder_(geo_service_config(settings), progress) {
    // Without the cache, store_, cache_ and cached_ stay null, so lookup asks geocoder_ directly
    // and notices returns nothing.
    if (!settings.frm_main.GeoCache) return;
    store_ = std::make_unique<store::Store>(store::Store::open(data_folder, now));
    cache_ = std::make_unique<store::GeocodingCache>(store_->db(), settings.frm_main.GeoCacheDays);
    // The chain points back into members: cached_ uses *cache_ and geocoder_, and cache_ uses
    // store_'s database. Declaration order makes cached_ the first to be destroyed.
    cached_ = std::make_unique<CachedLookup>(*cache_, &geocoder_, settings.frm_main.GeoService, date_of(now));
}

ConfiguredLookup::~ConfiguredLookup() = default;

AddressReply ConfiguredLookup::lookup(const std::string& key, int pause_ms, double latitude, double longitude) {
    if (cached_) return cached_->lookup(key, pause_ms, latitude, longitude);
    return geocoder_.lookup(key, pause_ms, latitude, longitude);
}

std::vector<std::string> ConfiguredLookup::notices(const store::StoreNoticeTexts& texts) const {
    if (!store_) return {};
    return store::store_notices(store_->condition(), texts);
}

}  // namespace tripdesk::geo
