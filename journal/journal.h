#pragma once
// The trip journal: every trip of the selected days with its times, places,
// kilometres, odometer, driver, purpose and private/business flag, as the
// journal window, its PDF and CSV files and `tripdesk journal` show it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/ground_distance.h"
#include "common/iso_date.h"
#include "store/purchases.h"
#include "store/trip_category.h"

namespace tripdesk::journal {

// A day file of the card.
struct CardDay {
    CalendarDate date;      // the date its name gives
    std::string file_name;  // as it is in the card's folder
};

// A new odometer reading that differs from the running value, noted on the
// first trip after it.
struct OdometerSet {
    double km = 0.0;   // the reading
    double was = 0.0;  // the running value it replaced
};

// A change of a value the trip already had (or one made after its lock):
// shown in every output with the original value, who made it, when and why.
struct TripCorrection {
    std::string field;  // "purpose", "partner" or "category"
    std::string old_value;  // categories by name; "" : as recorded
    std::string new_value;
    std::string time;  // UTC, "YYYY-MM-DD HH:MM:SS"
    std::string user;
    std::string reason;
};

struct JournalTrip {
    // The local date of its departure (the day file's date when no record of
    // the trip is a valid fix): the date it is listed under.
    CalendarDate date;
    CalendarDate day_file;  // the day file's date
    int record = 1;         // number of its first counted record, from 1: with day_file the key of its annotation
    // Departure and arrival as local seconds since midnight in the journal's
    // time zone; none when no record of the trip is a valid fix.
    std::optional<int> start_seconds;
    std::optional<int> end_seconds;
    std::optional<CalendarDate> end_date;  // the local date of arrival
    std::string from;  // place texts; empty without a valid fix
    std::string to;
    std::optional<GroundPosition> start_position;  // none without a valid fix
    std::optional<GroundPosition> end_position;
    double distance_units = 0.0;  // 0.1 m, the trip rule's sum
    bool recorded_private = false;
    bool is_private = false;  // after the user's correction
    bool commute = false;     // corrected to the commute between home and work (then not private)
    std::optional<int64_t> seq;  // its sequence number in the vehicle's year; none when it could not be entered
    std::string partner;         // the business partner
    std::vector<TripCorrection> corrections;  // in the order they were made
    // The user has given none of its category, partner and purpose: what the
    // rules suggest for it awaits confirmation (journal/confirm_suggestions.h),
    // and the outputs count it as missing instead of printing the suggestion.
    bool awaits_confirmation = false;
    std::optional<std::string> driver_key;  // none for 20-byte files
    std::optional<std::string> driver;      // the key's name valid on the trip's date, when the user gave one
    std::string purpose;
    int max_speed = 0;
    std::optional<double> odometer_start;  // km; none before the vehicle's first reading
    std::optional<double> odometer_end;
    std::optional<OdometerSet> odometer_set;  // a reading set just before this trip

    double km() const;
    // Arrives on a later local date than it departs.
    bool crosses_midnight() const { return end_date && *end_date != date; }
    // Business, private or commute, after the user's correction.
    store::TripCategory category() const {
        if (commute) return store::TripCategory::commute;
        return store::recorded_category(is_private);
    }
    bool corrected() const { return category() != store::recorded_category(recorded_private); }
};

struct JournalTotals {
    double total_km = 0.0;
    double business_km = 0.0;
    double private_km = 0.0;  // by the corrected categories
    double business_share_percent = 0.0;  // 0 when nothing was driven
    int unnamed_drivers = 0;              // keys without a name on their trips' dates
    double commute_km = 0.0;
    int corrections = 0;  // of the trips' values
};

// Totals added day file by day file the way the trip grid adds its rows
// (each day's units divided once), so an uncorrected journal's total equals
// the grid's; the keys that have no name on some trip's date are counted.
JournalTotals totals_of(const std::vector<JournalTrip>& trips);

// Places shown as coordinates because no name and no address was found.
struct CoordinatesOnly {
    enum class Why {
        none,
        offline,        // no request was allowed
        no_key,         // the service key is not set
        lookup_failed,  // the service failed or gave no address
        bad_position,   // the recorded position is no place on earth (an infinite value)
        no_towns,       // the gazetteer's index could not be read
    };
    int count = 0;
    Why first_why = Why::none;  // the reason of the first such place
    std::string first_detail;   // the service's problem, for lookup_failed; the index's, for no_towns
};

// Whose auditors the journal is kept for (JournalProfile): it decides the
// required fields (journal/journal_profile.h).
enum class Profile { SK, CZ, DE, AT };

// What every output prints about the vehicle and the company beside the label.
struct JournalHeader {
    std::string vin;
    std::string make;
    std::string model;
    std::string company;     // JournalCompany
    std::string company_id;  // JournalCompanyId
};

struct Journal {
    std::string vehicle;
    JournalHeader header;
    Profile profile = Profile::SK;
    CalendarDate from;  // the period the journal covers
    CalendarDate to;
    std::vector<JournalTrip> trips;  // in card order: the order of their departures
    JournalTotals totals;
    CoordinatesOnly coordinates_only;
    // Why found addresses were not kept in the database's cache; empty when they were.
    std::string cache_not_saved;
    // When (UTC) the database was last recovered from a damaged file, while
    // the user has not acknowledged it: the files say some entries may miss.
    std::string recovered_at;
    // Why trips seen for the first time could not be entered in the ledger
    // (they have no sequence number); empty when they were.
    std::string ledger_not_saved;
    // Trips entered now after a trip of a later date of their year (their
    // sequence numbers do not follow the order of the dates): indexes into trips.
    std::vector<size_t> numbered_late;
    std::string head_hash;  // the ledger's newest entry's hash, after the trips entered
    // The period's purchases (by the local dates of the period), by date.
    std::vector<store::PurchaseHistory> purchases;
};

}  // namespace tripdesk::journal
