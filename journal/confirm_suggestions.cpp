/*
 * Writes accepted suggestions as ledger entries through edit_trip on a copy of the journal, all
 * inside one transaction. Only after the commit is the copy moved into the caller's journal, so a
 * throw anywhere leaves the caller's journal unchanged.
 */
#include "journal/confirm_suggestions.h"

#include <algorithm>

#include "common/text.h"
#include "journal/journal_edits.h"
#include "store/annotations.h"

namespace tripdesk::journal {

std::string confirmed_reason(SuggestionRule rule) {
    // The rule's enum value fills %s; rule 3 gives "potvrdený návrh, pravidlo 3".
    return with_parts(kSlovakConfirmedReason, std::vector<std::string>{std::to_string(static_cast<int>(rule))});
}

ConfirmedSuggestions confirm_suggestions(store::Database& db, Journal& journal,
                                         const std::vector<SuggestedTrip>& chosen, const EditRules& rules) {
    ConfirmedSuggestions done;
    // No chosen trips: no transaction is opened and both counts stay 0.
    if (chosen.empty()) return done;
    // The rows change only once every entry is in: a failure leaves `journal` as it was.
    Journal confirmed = journal;
    store::Transaction all(db);
    // at() throws for an index outside the trips before any edit. The span from first to last
    // covers every chosen day file, so a single query returns all the annotations needed.
    CalendarDate first = confirmed.trips.at(chosen.front().trip).day_file, last = first;
    for (const SuggestedTrip& s : chosen) {
        first = std::min(first, confirmed.trips.at(s.trip).day_file);
        last = std::max(last, confirmed.trips.at(s.trip).day_file);
    }
    // What the user has set, read inside the transaction so that no edit slips in between.
    const auto given = store::trip_annotations(db, confirmed.vehicle, first, last);
    for (const SuggestedTrip& s : chosen) {
        // operator[] is used here because each index already passed at() above.
        const JournalTrip& trip = confirmed.trips[s.trip];
        const auto found = given.find({trip.day_file, trip.record});
        const store::TripAnnotation set = found == given.end() ? store::TripAnnotation{} : found->second;
        const std::string reason = confirmed_reason(s.suggestion.rule);
        int entered = 0;
        const auto enter = [&](TripField field, const std::string& value) {
            // A trip counts only the edits that edit_trip reports as made.
            if (edit_trip(db, confirmed, s.trip, field, value, reason, rules)) ++entered;
        };
        // Without a user-set category the suggested one is entered even if it matches the recorded
        // one.
        if (!set.category()) enter(TripField::category, std::string(store::category_name(s.suggestion.category)));
        if (set.partner.empty() && !s.suggestion.partner.empty()) enter(TripField::partner, s.suggestion.partner);
        if (set.purpose.empty() && !s.suggestion.purpose.empty()) enter(TripField::purpose, s.suggestion.purpose);
        done.entries += entered;
        if (entered > 0) ++done.trips;
    }
    // Commit comes before the move, so a failing commit leaves the caller's journal untouched.
    all.commit();
    journal = std::move(confirmed);
    return done;
}

}  // namespace tripdesk::journal
