#pragma once
// Builds the fleet overview of a period from the cards' day summaries (the
// database's index, the day files where it has none) and what the user
// entered in the journal: corrections of the private flag, merged and split
// trips, driver names and odometer readings.
#include <functional>
#include <string>
#include <vector>

#include "common/progress.h"
#include "common/time_zone.h"
#include "fleet/day_index.h"
#include "fleet/fleet_exceptions.h"
#include "fleet/fleet_report.h"
#include "store/database.h"

namespace tripdesk::fleet {

inline constexpr TextId kFleetTitle{"ttl_fleet", "Vozový park ..."};
// The vehicle whose day files are read ("%s": its label).
inline constexpr TextId kFleetVehicleText{"bar_fleet_vehicle", " - vozidlo: %s ..."};

// The index of day summaries could not keep the new ones ("%s": why); the
// next report reads those day files again.
inline constexpr TextId kIndexNotSavedText{"txt_index_not_saved", "Prehľad dní sa neuložil do databázy (%s)."};

struct FleetRequest {
    std::vector<FleetCard> cards;
    CalendarDate from;  // trips departing on local dates from `from` to `to`
    CalendarDate to;
    track::DayFileOptions day_file;  // Koeficient, Force20byte
    TimeZone zone = TimeZone::utc();  // JournalTimeZone
    ExceptionRules rules;
    // The place namer only reads the database (it asks no service whose
    // answers it would store): the places are then named in one read.
    bool places_read_only = false;
};

// Names an exception's place; the journal's place namer in the program.
using PlaceName = std::function<std::string(double lat, double lon)>;

// Progress: the title "Vozový park ...", one step a day file, the vehicle
// as the status. The exceptions' places are named once every card's index
// is written. Throws IoError when a card's folder cannot be listed or a
// day file cannot be read, SqliteError when the journal's entries or the
// index cannot be read.
FleetReport build_fleet_report(const FleetRequest& request, store::Database& db, const PlaceName& place_name,
                               Progress& progress);

}  // namespace tripdesk::fleet
