/*
 * Applies the suggestion rules to one trip in a fixed order and returns at the first one that
 * matches. The order is the tracker's private flag, then a home and work pair in either direction,
 * then the destination place's defaults, then a departure outside working hours, and otherwise
 * business.
 */
#include "journal/trip_suggestion.h"

namespace tripdesk::journal {

namespace {

const store::JournalPlace* place_at(const JournalPlaceIndex& places, const std::optional<GroundPosition>& position) {
    // A trip end without a valid fix matches no place, so the place rules cannot fire for it.
    return position ? places.at(*position) : nullptr;
}

bool is_kind(const store::JournalPlace* place, store::PlaceKind kind) { return place && place->kind == kind; }

}  // namespace

TripSuggestion suggest_trip(const TripFacts& trip, const JournalPlaceIndex& places, const app::WorkHours& hours) {
    using store::PlaceKind;
    using store::TripCategory;
    if (trip.recorded_private) return {TripCategory::private_use, {}, {}, SuggestionRule::private_flag};

    const store::JournalPlace* from = place_at(places, trip.start);
    const store::JournalPlace* to = place_at(places, trip.end);
    if ((is_kind(from, PlaceKind::home) && is_kind(to, PlaceKind::work)) ||
        (is_kind(from, PlaceKind::work) && is_kind(to, PlaceKind::home)))
        return {TripCategory::commute, {}, {}, SuggestionRule::commute};

    // A destination with defaults but no category of its own suggests business, still carrying
    // that place's partner and purpose.
    if (to && to->has_defaults())
        return {to->category.value_or(TripCategory::business), to->partner, to->purpose,
                SuggestionRule::place_defaults};

    // Without both a local date and a departure time, rule 4 cannot apply and the trip falls
    // through to business.
    if (trip.date && trip.start_seconds && !hours.contains(*trip.date, *trip.start_seconds))
        return {TripCategory::private_use, {}, {}, SuggestionRule::after_hours};

    return {TripCategory::business, {}, {}, SuggestionRule::business};
}

}  // namespace tripdesk::journal
