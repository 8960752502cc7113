#pragma once
// Street addresses for positions, as the journal asks for them: from the
// geocoding cache, else (when requests are allowed) from the service, whose
// answer is kept in the cache.
#include <optional>
#include <string>

#include "common/iso_date.h"
#include "store/geocoding_cache.h"

namespace tripdesk::journal {

struct AddressReply {
    std::optional<std::string> address;  // none: not found
    std::string problem;                 // why not, when the service was asked
};

// One request to the reverse-geocoding service.
class AddressService {
public:
    virtual ~AddressService() = default;
    virtual AddressReply lookup(double lat, double lon) = 0;
};

// The cache in front of the service. Positions are asked rounded to the
// cache's 0.0001 degrees, so one entry always stands for the same request.
class CachedAddresses {
public:
    // `service` null: no requests, the cache only. `service_address` keys
    // the cache entries (answers of another service are not taken).
    CachedAddresses(store::GeocodingCache& cache, AddressService* service, std::string service_address,
                    CalendarDate today);

    AddressReply lookup(double lat, double lon);
    bool asks_service() const { return service_ != nullptr; }
    int requests() const { return requests_; }

private:
    store::GeocodingCache& cache_;
    AddressService* service_;
    std::string service_address_;
    CalendarDate today_;
    int requests_ = 0;
};

}  // namespace tripdesk::journal
