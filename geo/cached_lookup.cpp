/*
 * Looks an address up in the database cache first, by the rounded position, this service's address
 * and today's date, and asks the service only on a miss. Only a found address is stored, and
 * requests_ counts each call to the service.
 */
#include "geo/cached_lookup.h"

namespace tripdesk::geo {

CachedLookup::CachedLookup(store::GeocodingCache& cache, AddressLookup* service, std::string service_address,
                           CalendarDate today)
    : cache_(cache), service_(service), service_address_(std::move(service_address)), today_(today) {}

AddressReply CachedLookup::lookup(const std::string& key, int pause_ms, double latitude, double longitude) {
    // Dividing the cache's integer units by 10000 turns them back into degrees, so the service is
    // asked exactly the position the entry is stored under.
    const double lat = static_cast<double>(store::cache_units(latitude)) / 10000.0;
    const double lon = static_cast<double>(store::cache_units(longitude)) / 10000.0;
    if (auto cached = cache_.find(lat, lon, service_address_, today_)) return {true, std::move(*cached), {}};
    // With no service, a miss returns a default reply: not found, not failed, and no request
    // counted.
    if (!service_) return {};
    ++requests_;
    AddressReply reply = service_->lookup(key, pause_ms, lat, lon);
    // Failures and replies without an address are not stored, so the same position is asked again
    // next time.
    if (reply.found) cache_.put(lat, lon, service_address_, reply.text, today_);
    return reply;
}

}  // namespace tripdesk::geo
