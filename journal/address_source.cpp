/*
 * Answers a position from the cache when it holds that rounded position for this service and day,
 * otherwise asks the service, when one was given, and keeps any address it returns.
 */
#include "journal/address_source.h"

namespace tripdesk::journal {

CachedAddresses::CachedAddresses(store::GeocodingCache& cache, AddressService* service, std::string service_address,
                                 CalendarDate today)
    : cache_(cache), service_(service), service_address_(std::move(service_address)), today_(today) {}

AddressReply CachedAddresses::lookup(double lat, double lon) {
    // Rounding both coordinates the same way before find and put means a later lookup of a nearby
    // position hits the entry the service answer created.
    const double rounded_lat = static_cast<double>(store::cache_units(lat)) / 10000.0;
    const double rounded_lon = static_cast<double>(store::cache_units(lon)) / 10000.0;
    if (auto cached = cache_.find(rounded_lat, rounded_lon, service_address_, today_)) return {std::move(cached), {}};
    // Without a service a cache miss gives an empty reply, with neither an address nor a problem
    // text.
    if (!service_) return {};
    // Counts only real service requests, not cache hits.
    ++requests_;
    AddressReply reply = service_->lookup(rounded_lat, rounded_lon);
    if (reply.address) cache_.put(rounded_lat, rounded_lon, service_address_, *reply.address, today_);
    return reply;
}

}  // namespace tripdesk::journal
