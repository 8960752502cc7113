#pragma once
// The corrections of trips' values among a vehicle's ledger entries, as the
// journal's outputs show them.
#include <map>
#include <vector>

#include "journal/journal.h"
#include "store/annotations.h"
#include "store/ledger.h"

namespace tripdesk::journal {

// Per trip, its corrections of purpose, partner and category, and its merges
// and splits, in the order they were made.
std::map<store::TripPlace, std::vector<TripCorrection>> corrections_by_trip(
    const std::vector<store::LedgerEntry>& entries);

TripCorrection correction_of(const store::LedgerEntry& entry);

}  // namespace tripdesk::journal
