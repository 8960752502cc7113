#pragma once
// Odometer readings the user entered: per vehicle, the kilometres shown at
// the start of a date. Labels are compared as vehicle_key gives them.
#include <string>
#include <string_view>
#include <vector>

#include "common/iso_date.h"
#include "store/database.h"

namespace tripdesk::store {

struct OdometerReading {
    CalendarDate date;
    double km = 0.0;
    bool operator==(const OdometerReading&) const = default;
};

// The vehicle's readings, oldest first.
std::vector<OdometerReading> odometer_readings(Database& db, std::string_view vehicle);

// Sets the reading of a date, replacing one entered for the same date. One transaction.
void set_odometer_reading(Database& db, std::string_view vehicle, const OdometerReading& reading);

}  // namespace tripdesk::store
