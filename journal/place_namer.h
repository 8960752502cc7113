#pragma once
// Names the start and end of trips: the user's own journal place whose
// radius holds the position, else the nearest catalogue place within the
// radius, else a street address (cache, then service), else the nearest town
// of the offline gazetteer ("Trnava", "pri obci Trnava (3.4 km SV)"), else
// the position's coordinates "48.14860, 17.10770". A place without a name is
// counted with the reason of the first one; it never stops the journal.
#include <string>

#include "geo/cached_lookup.h"
#include "geo/gazetteer.h"
#include "journal/catalogue_places.h"
#include "journal/journal_place_index.h"
#include "journal/journal.h"

namespace tripdesk::journal {

struct PlaceNaming {
    double radius_m = 300.0;  // JournalPlaceRadius: how near a catalogue place must be
    std::string service_key;  // GmapsKey
    int pause_ms = 100;       // GeoDelay: before each request
    // Why the service is not asked (offline, no key); `none` when `addresses` asks it.
    CoordinatesOnly::Why no_request = CoordinatesOnly::Why::none;
    // Why the gazetteer has no towns (its index could not be read); empty when it has them.
    std::string towns_problem;
};

inline const JournalPlaceIndex kNoJournalPlaces;

class PlaceNamer {
public:
    PlaceNamer(const CataloguePlaces& catalogue, geo::CachedLookup& addresses, const geo::Gazetteer& towns,
               PlaceNaming naming, const JournalPlaceIndex& own = kNoJournalPlaces);

    std::string name(double lat, double lon);
    const CoordinatesOnly& coordinates_only() const { return coordinates_only_; }

private:
    std::string coordinates(double lat, double lon, CoordinatesOnly::Why why, const std::string& detail);

    const CataloguePlaces& catalogue_;
    geo::CachedLookup& addresses_;
    const geo::Gazetteer& towns_;
    const JournalPlaceIndex& own_;
    PlaceNaming naming_;
    CoordinatesOnly coordinates_only_;
};

// "48.14860, 17.10770": latitude and longitude with five decimals.
std::string coordinates_text(double lat, double lon);

}  // namespace tripdesk::journal
