#pragma once
// Confirming suggestions: the user accepts what the rules suggested for some
// trips, and each value becomes an ordinary ledger entry (a completion or a
// correction by the ledger's rules) whose reason says so for the user:
// "potvrdený návrh, pravidlo 3". The category is always entered, even when
// it is the recorded one, so the trip counts as answered for from then on;
// partner and purpose when the suggestion gives them. A value the user has
// set meanwhile (another window, another program) is kept: only fields still
// unset take the suggestion. All of it is one transaction: a failure part
// way leaves nothing confirmed.
#include <string>
#include <vector>

#include "journal/journal.h"
#include "journal/journal_suggestions.h"
#include "journal/trip_edit.h"
#include "store/database.h"

namespace tripdesk::journal {

// The reason of a confirmed value ("%s": the rule's number).
inline constexpr const char* kSlovakConfirmedReason = "potvrdený návrh, pravidlo %s";
std::string confirmed_reason(SuggestionRule rule);

struct ConfirmedSuggestions {
    int trips = 0;    // trips that got at least one entry
    int entries = 0;  // the ledger entries written
};

// Confirms `chosen` (suggestions of `journal`'s trips, as journal_suggestions
// gives them; the caller may leave some out). Afterwards `journal`'s rows,
// totals and head hash show the confirmed values. Throws store::SqliteError
// (or whatever else stops an entry) with neither the database nor `journal`
// changed.
ConfirmedSuggestions confirm_suggestions(store::Database& db, Journal& journal,
                                         const std::vector<SuggestedTrip>& chosen, const EditRules& rules);

}  // namespace tripdesk::journal
