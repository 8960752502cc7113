#pragma once
// The trip journal: every trip of the selected days with its times, places,
// kilometres, odometer, driver, purpose and private/business flag, as the
// journal window, its PDF and CSV files and `tripdesk journal` show it.
#include <optional>
#include <string>
#include <vector>

#include "common/iso_date.h"

namespace tripdesk::journal {

// A day file of the card.
struct CardDay {
    CalendarDate date;      // the date its name gives
    std::string file_name;  // as it is in the card's folder
};

struct JournalTrip {
    CalendarDate date;  // the day file's date
    int record = 1;     // number of its first counted record, from 1: the key of its annotation
    // Departure and arrival as seconds since midnight, recorded time plus
    // the time offset; none when no record of the trip is a valid fix.
    std::optional<int> start_seconds;
    std::optional<int> end_seconds;
    std::string from;  // place texts; empty without a valid fix
    std::string to;
    double distance_units = 0.0;  // 0.1 m, the trip rule's sum
    bool recorded_private = false;
    bool is_private = false;  // after the user's correction
    std::optional<std::string> driver_key;  // none for 20-byte files
    std::optional<std::string> driver;      // the key's name, when the user gave one
    std::string purpose;
    int max_speed = 0;
    std::optional<double> odometer_start;  // km; none before the vehicle's first reading
    std::optional<double> odometer_end;

    double km() const;
    bool corrected() const { return is_private != recorded_private; }
};

struct JournalTotals {
    double total_km = 0.0;
    double business_km = 0.0;
    double private_km = 0.0;  // by the corrected flags
    double business_share_percent = 0.0;  // 0 when nothing was driven
};

// Totals added day by day the way the trip grid adds its rows (each day's
// units divided once), so an uncorrected journal's total equals the grid's.
JournalTotals totals_of(const std::vector<JournalTrip>& trips);

// Places shown as coordinates because no name and no address was found.
struct CoordinatesOnly {
    enum class Why {
        none,
        offline,        // no request was allowed
        no_key,         // the service key is not set
        lookup_failed,  // the service failed or gave no address
        bad_position,   // the recorded position is no place on earth (an infinite value)
    };
    int count = 0;
    Why first_why = Why::none;  // the reason of the first such place
    std::string first_detail;   // the service's problem, for lookup_failed
};

struct Journal {
    std::string vehicle;
    CalendarDate from;  // the period the journal covers
    CalendarDate to;
    std::vector<JournalTrip> trips;  // in card order
    JournalTotals totals;
    CoordinatesOnly coordinates_only;
};

}  // namespace tripdesk::journal
