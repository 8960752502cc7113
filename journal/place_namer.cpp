/*
 * PlaceNamer tries its sources in a fixed order and falls back to the position's coordinates.
 * Every fallback passes through coordinates(), which counts it and keeps only the reason and
 * detail of the first. Both the address lookup and that counter carry state across calls, so
 * name() is not const.
 */
#include "journal/place_namer.h"

#include <cmath>

#include "common/c_format.h"
#include "geo/town_naming.h"

namespace tripdesk::journal {

namespace {

// NaN, infinite or out-of-range positions skip every lookup and are named by their coordinates.
bool on_earth(double lat, double lon) {
    return std::isfinite(lat) && std::isfinite(lon) && std::fabs(lat) <= 90.0 && std::fabs(lon) <= 180.0;
}

}  // namespace

std::string coordinates_text(double lat, double lon) { return c_format("%.5f, %.5f", lat, lon); }

PlaceNamer::PlaceNamer(const CataloguePlaces& catalogue, geo::CachedLookup& addresses, const geo::Gazetteer& towns,
                       PlaceNaming naming, const JournalPlaceIndex& own)
    : catalogue_(catalogue), addresses_(addresses), towns_(towns), own_(own), naming_(std::move(naming)) {}

std::string PlaceNamer::name(double lat, double lon) {
    if (!on_earth(lat, lon))
        return coordinates(lat, lon, CoordinatesOnly::Why::bad_position, {});
    if (const store::JournalPlace* place = own_.at({lat, lon})) return place->name;
    if (auto place = catalogue_.name_near(lat, lon, naming_.radius_m)) return std::move(*place);
    geo::AddressReply reply = addresses_.lookup(naming_.service_key, naming_.pause_ms, lat, lon);
    if (reply.found) return std::move(reply.text);
    if (auto town = geo::town_name(towns_, lat, lon)) return std::move(*town);
    // When the service was asked and no town matched, the reason is the lookup failure with the
    // service's message. Otherwise it is the gazetteer's problem if it has one. Failing both, it
    // is why the service is not asked.
    if (addresses_.asks_service()) return coordinates(lat, lon, CoordinatesOnly::Why::lookup_failed, reply.problem);
    if (!naming_.towns_problem.empty())
        return coordinates(lat, lon, CoordinatesOnly::Why::no_towns, naming_.towns_problem);
    return coordinates(lat, lon, naming_.no_request, {});
}

std::string PlaceNamer::coordinates(double lat, double lon, CoordinatesOnly::Why why, const std::string& detail) {
    // Post-increment: only the first call sees 0 and records its reason; later calls only count.
    if (coordinates_only_.count++ == 0) {
        coordinates_only_.first_why = why;
        coordinates_only_.first_detail = detail;
    }
    return coordinates_text(lat, lon);
}

}  // namespace tripdesk::journal
