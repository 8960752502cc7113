#pragma once
// The user's merges and splits of a card's trips in its day summaries. The
// index keeps each day's trips as recorded, whatever the ledger says, so
// that an entry never makes a stored summary stale; a day the user
// regrouped has its file read again and its trips made with the ledger's
// trip starts, as the journal reads them. Other days are not read.
#include <vector>

#include "fleet/day_index.h"
#include "fleet/fleet_cards.h"
#include "store/database.h"

namespace tripdesk::fleet {

// Replaces the trips of the regrouped days among `days` (one card's, in date
// order) and returns how many day files were read for it. Throws IoError
// when such a day file cannot be read, SqliteError when the ledger cannot.
int apply_regroupings(store::Database& db, const FleetCard& card, std::vector<CardDay>& days,
                      const track::DayFileOptions& options);

}  // namespace tripdesk::fleet
