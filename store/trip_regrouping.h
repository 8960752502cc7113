#pragma once
// The user's merges and splits of a vehicle's trips, as ledger entries: a
// merge joins a trip with the next one of its day file (a stop at a petrol
// station), a split starts a new trip at a counted record inside one. Neither
// changes a day file: they move where the day's trips start, and the trips'
// kilometres still add up to the day's.
#include <cstddef>
#include <map>
#include <string_view>
#include <vector>

#include "common/iso_date.h"
#include "store/database.h"
#include "store/ledger.h"

namespace tripdesk::store {

// Per day file date: by the number (from 1) of a counted record, whether a
// trip starts there after the user's merges and splits (the newest entry of
// a record wins); days the user never regrouped are absent.
using TripStarts = std::map<CalendarDate, std::map<size_t, bool>>;

// From one vehicle's entries, in order of entry.
TripStarts trip_starts_of(const std::vector<LedgerEntry>& entries);

// The vehicle's, for day files dated from `from` to `to`.
TripStarts trip_starts(Database& db, std::string_view vehicle, const CalendarDate& from, const CalendarDate& to);

}  // namespace tripdesk::store
