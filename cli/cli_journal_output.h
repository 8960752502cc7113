#pragma once
// What `tripdesk journal` prints: one JSON object (--json) or one line per
// trip and the totals.
#include <string>

#include "journal/journal.h"

namespace tripdesk::cli {

// {"vehicle", "from", "to", "trips": [...], "total_km", "business_km",
// "private_km", "commute_km", "unnamed_drivers", "odometer_period_start",
// "odometer_period_end", "missing": {field: count}}; numbers unrounded (the
// shortest text that reads back to the same double), local times
// "HH:MM:SS" or null. A trip has "seq" (null when it has none), "date" (of
// its local departure), "day_file" (which with "record" names it for
// `journal set`), "end_date", "partner", "category" (after corrections),
// "corrections" (how many), and "odometer_set" {"km", "was"} only when a
// reading was set before it. Ends with a newline.
std::string journal_json(const journal::Journal& journal);

// Each trip's cells in the window's column order, " | " between them (and
// its note, when it has one), then the totals line with what the profile's
// required fields lack ("chýba: účel 3, vodič 1").
std::string journal_lines(const journal::Journal& journal);

}  // namespace tripdesk::cli
