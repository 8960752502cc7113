#pragma once
// What a trip probably was, suggested from what the tracker and the user
// already told: the first rule that matches wins, and the suggestion names
// it, so the user sees why.
//   1  the tracker's private flag is set        -> private
//   2  between a home place and a work place     -> commute
//   3  it ends at a place with defaults          -> that place's category, partner and purpose
//   4  it departs outside the working hours      -> private
//   5  otherwise                                 -> business, no purpose
// A suggestion is never an entry: the user confirms it (or changes it first).
#include <optional>
#include <string>

#include "common/ground_distance.h"
#include "common/iso_date.h"
#include "journal/journal_place_index.h"
#include "settings/work_hours.h"
#include "store/trip_category.h"

namespace tripdesk::journal {

enum class SuggestionRule { private_flag = 1, commute = 2, place_defaults = 3, after_hours = 4, business = 5 };

struct TripSuggestion {
    store::TripCategory category = store::TripCategory::business;
    std::string partner;
    std::string purpose;
    SuggestionRule rule = SuggestionRule::business;
    bool operator==(const TripSuggestion&) const = default;
};

// A trip as the rules see it.
struct TripFacts {
    bool recorded_private = false;
    std::optional<GroundPosition> start;  // none without a valid fix
    std::optional<GroundPosition> end;
    // Its local departure; none when no record of the trip is a valid fix.
    std::optional<CalendarDate> date;
    std::optional<int> start_seconds;
};

TripSuggestion suggest_trip(const TripFacts& trip, const JournalPlaceIndex& places, const app::WorkHours& hours);

}  // namespace tripdesk::journal
