/*
 * Collects every trip start and end that has a position, together with its from or to text, and
 * passes the positions to frequent_places. Positions that already lie within a named journal place
 * are excluded. For each frequent place found, the proposed name is the non-empty text of the
 * collected end nearest its centre within radius_m.
 */
#include "journal/offered_places.h"

namespace tripdesk::journal {

namespace {

struct TripEnd {
    GroundPosition position;
    // Points into the from or to string of a trip in journal.trips. It is valid only while that
    // journal is unchanged.
    const std::string* text;
};

}  // namespace

std::vector<OfferedPlace> offered_places(const Journal& journal, const JournalPlaceIndex& named, double radius_m) {
    std::vector<TripEnd> ends;
    for (const JournalTrip& trip : journal.trips) {
        if (trip.start_position) ends.push_back({*trip.start_position, &trip.from});
        if (trip.end_position) ends.push_back({*trip.end_position, &trip.to});
    }
    std::vector<GroundPosition> positions;
    positions.reserve(ends.size());
    for (const TripEnd& end : ends) positions.push_back(end.position);
    const auto is_named = [&named](const GroundPosition& p) { return named.at(p) != nullptr; };

    std::vector<OfferedPlace> offered;
    for (const FrequentPlace& place : frequent_places(positions, is_named, radius_m)) {
        OfferedPlace o{place.centre, place.visits, {}};
        // Only ends within radius_m compete. Because of <=, a later end at the same distance wins.
        // If no end has text, the name stays empty.
        double nearest = radius_m;
        for (const TripEnd& end : ends) {
            const double d = ground_distance_m(end.position, place.centre);
            if (d <= nearest && !end.text->empty()) {
                nearest = d;
                o.name = *end.text;
            }
        }
        offered.push_back(std::move(o));
    }
    return offered;
}

}  // namespace tripdesk::journal
