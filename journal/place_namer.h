#pragma once
// Names the start and end of trips: the nearest catalogue place within the
// radius, else a street address (cache, then service), else the position's
// coordinates "48.14860, 17.10770". A place without a name is counted with
// the reason of the first one; it never stops the journal.
#include <string>

#include "journal/address_source.h"
#include "journal/catalogue_places.h"
#include "journal/journal.h"

namespace tripdesk::journal {

class PlaceNamer {
public:
    // `no_request`: why the service is not asked (offline, no key); `none`
    // when `addresses` asks it.
    PlaceNamer(const CataloguePlaces& catalogue, double radius_m, CachedAddresses& addresses,
               CoordinatesOnly::Why no_request);

    std::string name(double lat, double lon);
    const CoordinatesOnly& coordinates_only() const { return coordinates_only_; }

private:
    std::string coordinates(double lat, double lon, CoordinatesOnly::Why why, const std::string& detail);

    const CataloguePlaces& catalogue_;
    double radius_m_;
    CachedAddresses& addresses_;
    CoordinatesOnly::Why no_request_;
    CoordinatesOnly coordinates_only_;
};

// "48.14860, 17.10770": latitude and longitude with five decimals.
std::string coordinates_text(double lat, double lon);

}  // namespace tripdesk::journal
