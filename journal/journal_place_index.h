#pragma once
// The user's journal places as trip ends find them: the place whose radius
// holds the position, the nearest one when radii overlap.
#include <optional>
#include <vector>

#include "common/ground_distance.h"
#include "store/journal_places.h"

namespace tripdesk::journal {

class JournalPlaceIndex {
public:
    JournalPlaceIndex() = default;  // no places
    explicit JournalPlaceIndex(std::vector<store::JournalPlace> places);

    // The nearest place whose radius holds the position (on its edge
    // included); of places at one distance the first by name. Null when
    // none holds it or the position is no place on earth.
    const store::JournalPlace* at(const GroundPosition& position) const;

    const std::vector<store::JournalPlace>& places() const { return places_; }

private:
    std::vector<store::JournalPlace> places_;  // by name, as the store lists them
};

}  // namespace tripdesk::journal
