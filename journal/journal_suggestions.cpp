/*
 * Finds the journal's trips that have no user annotation and runs the suggestion rules on each.
 * The database overload loads the work hours, the annotations over the trips' range of day files
 * and the journal places, then calls the plain overload.
 */
#include "journal/journal_suggestions.h"

#include <algorithm>
#include <chrono>

#include "store/journal_places.h"

namespace tripdesk::journal {

TripFacts trip_facts(const JournalTrip& trip) {
    TripFacts facts;
    facts.recorded_private = trip.recorded_private;
    facts.start = trip.start_position;
    facts.end = trip.end_position;
    // Without a valid fix the listed date is only the day file's: no departure time to judge.
    if (trip.start_seconds) facts.date = trip.date;
    facts.start_seconds = trip.start_seconds;
    return facts;
}

std::vector<SuggestedTrip> journal_suggestions(const Journal& journal,
                                               const std::map<store::TripPlace, store::TripAnnotation>& given,
                                               const JournalPlaceIndex& places, const app::WorkHours& hours) {
    std::vector<SuggestedTrip> found;
    for (size_t i = 0; i < journal.trips.size(); ++i) {
        const JournalTrip& trip = journal.trips[i];
        // A trip with any stored annotation for its (day file, record) pair is skipped, whichever
        // fields that annotation fills.
        if (given.contains({trip.day_file, trip.record})) continue;
        found.push_back({i, suggest_trip(trip_facts(trip), places, hours)});
    }
    return found;
}

std::vector<SuggestedTrip> journal_suggestions(const Journal& journal, store::Database& db,
                                               const app::Settings& settings) {
    // The hours are parsed before the empty check, so a malformed JournalWorkHours throws even for
    // an empty journal.
    const app::WorkHours hours = app::configured_work_hours(settings.frm_setexp.JournalWorkHours);
    if (journal.trips.empty()) return {};
    // The trips' day files lie between the first and the last trip's.
    CalendarDate first = journal.trips.front().day_file, last = first;
    // Minimum and maximum are taken over all trips rather than front and back, so the range holds
    // even when trips are not in day-file order.
    for (const JournalTrip& trip : journal.trips) {
        first = std::min(first, trip.day_file);
        last = std::max(last, trip.day_file);
    }
    const auto given = store::trip_annotations(db, journal.vehicle, first, last);
    const JournalPlaceIndex places(store::journal_places(db));
    return journal_suggestions(journal, given, places, hours);
}

}  // namespace tripdesk::journal
