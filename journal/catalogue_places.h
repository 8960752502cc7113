#pragma once
// The logbook program's places (its place map and names file) as the
// journal names trip ends with: the nearest named place within a radius,
// by distance on the ground.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "track/place_catalogue.h"

namespace tripdesk::journal {

class CataloguePlaces {
public:
    CataloguePlaces() = default;  // no places
    CataloguePlaces(const track::PlaceMap& map, const track::PlaceNames& names);

    // The places of the logbook folder. Without the logbook program (no
    // place map) there are none; other read failures throw IoError.
    static CataloguePlaces load(std::string_view logbook_folder);

    // The name of the place nearest to the position when it lies within
    // `radius_m` metres; places without a name do not count. Of places at
    // equal distance the earlier one in the map wins.
    std::optional<std::string> name_near(double lat, double lon, double radius_m) const;

    size_t size() const { return places_.size(); }

private:
    struct Place {
        double lat, lon;
        size_t order;  // position in the place map
        std::string name;
    };
    std::vector<Place> places_;  // by latitude, so a search looks at a narrow band only
};

}  // namespace tripdesk::journal
