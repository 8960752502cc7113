#pragma once
// The address lookup the settings ask for: the geocoding service itself, or,
// when [FRM_MAIN] GeoCache is 1, the service through the cache of the
// database in the data folder (opened for the lookup's lifetime; entries
// older than GeoCacheDays are fetched again).
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "geo/cached_lookup.h"
#include "geo/geocoder.h"
#include "settings/settings.h"
#include "store/store.h"
#include "store/store_notices.h"

namespace tripdesk::geo {

class ConfiguredLookup final : public AddressLookup {
public:
    ConfiguredLookup(const app::Settings& settings, const std::string& data_folder, Progress& progress,
                     std::chrono::system_clock::time_point now);
    ~ConfiguredLookup() override;

    AddressReply lookup(const std::string& key, int pause_ms, double latitude, double longitude) override;

    // What opening the database found; none without the cache or when all is well.
    std::vector<std::string> notices(const store::StoreNoticeTexts& texts = {}) const;

private:
    Geocoder geocoder_;
    std::unique_ptr<store::Store> store_;
    std::unique_ptr<store::GeocodingCache> cache_;
    std::unique_ptr<CachedLookup> cached_;
};

// The calendar date (UTC) of a moment: the date a cache entry is fetched on.
CalendarDate date_of(std::chrono::system_clock::time_point now);

}  // namespace tripdesk::geo
