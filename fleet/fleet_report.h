#pragma once
// The fleet overview of a period: per vehicle and month, per driver and
// month, and the exceptions a fleet manager looks at.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "common/ground_distance.h"
#include "common/iso_date.h"

namespace tripdesk::fleet {

struct VehicleMonth {
    std::string month;  // "YYYY-MM"
    int days = 0;       // local dates with a trip departing
    int trips = 0;
    double km = 0.0;
    double business_km = 0.0;  // by the user's corrections of the recorded flag
    double private_km = 0.0;
    double commute_km = 0.0;
    int64_t driving_s = 0;  // departure to arrival, added over the trips
    int max_speed = 0;      // km/h
    std::vector<std::string> drivers;  // the keys of its trips, sorted
};

struct VehicleFigures {
    std::string label;
    std::vector<VehicleMonth> months;  // every month of the period
};

struct DriverMonth {
    std::string month;
    double km = 0.0;
    int trips = 0;
    std::vector<std::string> vehicles;  // labels, sorted
    double business_km = 0.0;
    double private_km = 0.0;
    double commute_km = 0.0;
};

struct DriverFigures {
    std::string key;                  // key text as the day files give it
    std::optional<std::string> name;  // valid on the period's last day
    std::vector<DriverMonth> months;  // months with trips only
};

// One figure of an exception's detail: a name as the JSON output spells it
// and a whole number, a number or a text.
struct Figure {
    std::string name;
    std::variant<int64_t, double, std::string> value;
    bool operator==(const Figure&) const = default;
};

struct FleetException {
    enum class Kind { speeding, after_hours, gap, private_limit, odometer };
    Kind kind = Kind::speeding;
    std::string vehicle;
    std::string driver;  // the key's name where named, else the key text; empty when none applies
    CalendarDate date;   // local date
    std::optional<int> time_s;  // local seconds since midnight; none when no time applies
    std::string place;          // empty when no place applies
    std::optional<GroundPosition> position;  // the place's position; none when no place applies
    std::vector<Figure> detail;
};

struct FleetReport {
    CalendarDate from;
    CalendarDate to;
    std::vector<VehicleFigures> vehicles;  // in card order
    std::vector<DriverFigures> drivers;    // by key
    std::vector<FleetException> exceptions;  // by date and time, then vehicle
    int files_read = 0;     // day files read from the cards
    int files_indexed = 0;  // day files taken from the index
    int files_regrouped = 0;  // day files read again for the trips the user merged or split
    std::string index_not_saved;  // why the index could not keep new summaries; empty when it did
};

// "speeding", "after_hours", "gap", "private_limit", "odometer".
const char* kind_name(FleetException::Kind kind);

}  // namespace tripdesk::fleet
