#pragma once
// Address lookups through the geocoding cache of the database: an address
// found there is not asked again while it is fresh; an address the service
// gives is kept. Positions are rounded to the cache's 0.0001 degrees before
// they are asked, so one entry always stands for the same request.
#include <string>

#include "common/iso_date.h"
#include "geo/geocoder.h"
#include "store/geocoding_cache.h"

namespace tripdesk::geo {

class CachedLookup final : public AddressLookup {
public:
    // `service` null: the cache alone, no requests (a miss is not found,
    // without a problem). `service_address` keys the entries: answers of
    // another service are not taken.
    CachedLookup(store::GeocodingCache& cache, AddressLookup* service, std::string service_address,
                 CalendarDate today);

    AddressReply lookup(const std::string& key, int pause_ms, double latitude, double longitude) override;

    bool asks_service() const { return service_ != nullptr; }
    // Requests made to the service so far.
    int requests() const { return requests_; }

private:
    store::GeocodingCache& cache_;
    AddressLookup* service_;
    std::string service_address_;
    CalendarDate today_;
    int requests_ = 0;
};

}  // namespace tripdesk::geo
