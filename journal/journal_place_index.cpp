/*
 * Finds the journal place that holds a position by scanning every place and keeping the closest
 * one whose radius contains it.
 */
#include "journal/journal_place_index.h"

#include <cmath>

namespace tripdesk::journal {

JournalPlaceIndex::JournalPlaceIndex(std::vector<store::JournalPlace> places) : places_(std::move(places)) {}

const store::JournalPlace* JournalPlaceIndex::at(const GroundPosition& position) const {
    if (!std::isfinite(position.lat) || !std::isfinite(position.lon)) return nullptr;
    const store::JournalPlace* best = nullptr;
    double best_distance = 0.0;
    for (const store::JournalPlace& place : places_) {
        const double d = ground_distance_m(position, {place.lat, place.lon});
        if (d > place.radius_m) continue;
        // Strict less-than keeps the earlier place on a tie; best_distance is read only once best
        // is set, so its zero start never wins.
        if (!best || d < best_distance) {
            best = &place;
            best_distance = d;
        }
    }
    return best;
}

}  // namespace tripdesk::journal
