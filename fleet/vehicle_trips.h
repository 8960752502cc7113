#pragma once
// A vehicle's trips as the journal lists them (local departure dates and
// times, the user's corrections of the private flag, the drivers' names on
// the trips' dates), made from the day summaries instead of the day files.
#include <optional>
#include <vector>

#include "common/time_zone.h"
#include "fleet/day_index.h"
#include "journal/journal.h"
#include "store/database.h"
#include "store/drivers.h"

namespace tripdesk::fleet {

struct FleetTrip {
    journal::JournalTrip row;  // without places
    std::optional<Moment> start;
    std::optional<Moment> end;
};

// The trips of `days` (one card's summaries in date order) in card order,
// whatever their dates; the vehicle's corrections dated from the first to the
// last of the days apply. Throws SqliteError when they cannot be read.
std::vector<FleetTrip> vehicle_trips(const std::string& vehicle, const std::vector<CardDay>& days,
                                     const TimeZone& zone, store::Database& db, const store::DriverNames& drivers);

}  // namespace tripdesk::fleet
