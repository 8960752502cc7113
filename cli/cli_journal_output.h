#pragma once
// What `tripdesk journal` prints: one JSON object (--json) or one line per
// trip and the totals.
#include <string>

#include "journal/journal.h"

namespace tripdesk::cli {

// {"vehicle", "from", "to", "trips": [...], "total_km", "business_km",
// "private_km", "unnamed_drivers"}; numbers unrounded (the shortest text
// that reads back to the same double), local times "HH:MM:SS" or null. A
// trip has "date" (of its local departure), "day_file" (which with "record"
// names it for `journal set`), "end_date", and "odometer_set" {"km", "was"}
// only when a reading was set before it. Ends with a newline.
std::string journal_json(const journal::Journal& journal);

// Each trip's cells in the window's column order, " | " between them (and
// its note, when it has one), then the totals line.
std::string journal_lines(const journal::Journal& journal);

}  // namespace tripdesk::cli
