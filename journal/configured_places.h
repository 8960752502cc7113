#pragma once
// The place namer as the program's settings configure it: the logbook
// program's places (JournalPlaceRadius), addresses from the database's cache
// (GeoCacheDays) and, unless offline or without a service key, from the
// geocoding service (GeoService, GmapsKey, GeoDelay), then the towns of the
// installed gazetteer. The journal names its trips' ends with it, the fleet
// overview its exceptions' places.
#include <chrono>
#include <memory>

#include "common/progress.h"
#include "geo/cached_lookup.h"
#include "geo/gazetteer.h"
#include "journal/place_namer.h"
#include "settings/settings.h"
#include "store/geocoding_cache.h"
#include "store/store.h"

namespace tripdesk::journal {

class ConfiguredPlaces {
public:
    // Throws IoError when the catalogue cannot be read. An index of towns
    // that cannot be read leaves the places it would name as coordinates,
    // with the reason: a broken install still gives the journal.
    ConfiguredPlaces(const app::Settings& settings, store::Store& store, bool offline, Progress& progress,
                     std::chrono::system_clock::time_point now);
    ~ConfiguredPlaces();
    ConfiguredPlaces(const ConfiguredPlaces&) = delete;
    ConfiguredPlaces& operator=(const ConfiguredPlaces&) = delete;

    PlaceNamer& namer() { return *namer_; }
    // Whether places missing from the cache are asked of the service (and its answers stored).
    bool asks_service() const { return addresses_.asks_service(); }
    const JournalPlaceIndex& journal_places() const { return own_; }
    // Why found addresses were not kept in the cache; empty when they were.
    std::string cache_not_saved() const { return cache_.skipped_writes(); }

private:
    CataloguePlaces catalogue_;
    std::string towns_problem_;  // why the gazetteer's index could not be read; before towns_, which sets it
    geo::Gazetteer towns_;
    std::unique_ptr<geo::Geocoder> service_;
    store::GeocodingCache cache_;
    geo::CachedLookup addresses_;
    JournalPlaceIndex own_;
    std::unique_ptr<PlaceNamer> namer_;
};

}  // namespace tripdesk::journal
