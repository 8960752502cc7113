#pragma once
// The places a journal offers the user to name: where its trips started or
// ended often (journal/frequent_places.h) and no journal place lies, each
// with a proposed name, the place text of its trip end nearest the centre
// (a town, an address), which the user may change before adding it.
#include <string>
#include <vector>

#include "journal/frequent_places.h"
#include "journal/journal.h"
#include "journal/journal_place_index.h"

namespace tripdesk::journal {

struct OfferedPlace {
    GroundPosition centre;
    int visits = 0;
    std::string name;  // proposed; empty when its ends have no text
};

// Most visited first; the ends gathered within `radius_m` (JournalPlaceRadius).
std::vector<OfferedPlace> offered_places(const Journal& journal, const JournalPlaceIndex& named, double radius_m);

}  // namespace tripdesk::journal
