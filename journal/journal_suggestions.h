#pragma once
// Suggestions for the trips of a journal that the user has not classified
// yet: a trip for which the user gave no category, business partner or
// purpose gets what the rules suggest (journal/trip_suggestion.h). A trip the
// user has answered for keeps the user's values and gets none.
#include <map>
#include <vector>

#include "journal/journal.h"
#include "journal/trip_suggestion.h"
#include "settings/settings.h"
#include "store/annotations.h"
#include "store/database.h"

namespace tripdesk::journal {

struct SuggestedTrip {
    size_t trip = 0;  // its index in the journal's trips
    TripSuggestion suggestion;
};

// A journal trip as the rules see it.
TripFacts trip_facts(const JournalTrip& trip);

// In the order of the journal's trips. `given`: the user's values of the
// vehicle's trips by (day file, record), as store::trip_annotations reads them.
std::vector<SuggestedTrip> journal_suggestions(const Journal& journal,
                                               const std::map<store::TripPlace, store::TripAnnotation>& given,
                                               const JournalPlaceIndex& places, const app::WorkHours& hours);

// The same with the user's journal places and values from the database and
// the hours of JournalWorkHours. Throws IoError when JournalWorkHours is not
// of its form, store::SqliteError when the database cannot be read.
std::vector<SuggestedTrip> journal_suggestions(const Journal& journal, store::Database& db,
                                               const app::Settings& settings);

}  // namespace tripdesk::journal
