#pragma once
// The places the user goes to often but has not named: positions where
// trips started or ended at least three times, gathered within a radius, so
// the journal can offer them to be named (home, work, a customer).
#include <functional>
#include <vector>

#include "common/ground_distance.h"

namespace tripdesk::journal {

inline constexpr int kFrequentVisits = 3;

struct FrequentPlace {
    GroundPosition centre;  // the mean of its visits
    int visits = 0;
};

// The trip ends (starts and ends of the period's trips) gathered into
// places: the spot where ends lie thickest first, with every end within
// `radius_m` of it, then the thickest spot of the ends left, and so on.
// Ends at a place the user already has (`is_named`) do not count; places
// of fewer than `min_visits` ends are left out. Most visited first.
std::vector<FrequentPlace> frequent_places(const std::vector<GroundPosition>& ends,
                                           const std::function<bool(const GroundPosition&)>& is_named,
                                           double radius_m, int min_visits = kFrequentVisits);

}  // namespace tripdesk::journal
