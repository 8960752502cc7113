#pragma once
// Odometer readings the user entered: per vehicle, the kilometres shown at
// the start of a date. Labels are compared as vehicle_key gives them. Each
// reading is a ledger entry; the readings are derived from the entries.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/iso_date.h"
#include "store/database.h"
#include "store/ledger.h"

namespace tripdesk::store {

struct OdometerReading {
    CalendarDate date;
    double km = 0.0;
    bool operator==(const OdometerReading&) const = default;
};

// The vehicle's readings, oldest first.
std::vector<OdometerReading> odometer_readings(Database& db, std::string_view vehicle);

// Sets the reading of a date, replacing one entered for the same date. One
// transaction; returns the kind of the entry made (none: nothing changed):
// a reading of a new date is a completion, a replaced one a correction.
std::optional<EntryKind> set_odometer_reading(Database& db, std::string_view vehicle, const OdometerReading& reading,
                                              const EditNote& note = {});

}  // namespace tripdesk::store
