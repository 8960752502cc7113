#pragma once
// What `tripdesk journal` prints: one JSON object (--json) or one line per
// trip and the totals.
#include <string>

#include "journal/journal.h"

namespace tripdesk::cli {

// {"vehicle", "from", "to", "trips": [...], "total_km", "business_km",
// "private_km"}; numbers unrounded (the shortest text that reads back to
// the same double), times "HH:MM:SS" or null. Ends with a newline.
std::string journal_json(const journal::Journal& journal);

// Each trip's cells in the window's column order, " | " between them, then
// the totals line.
std::string journal_lines(const journal::Journal& journal);

}  // namespace tripdesk::cli
