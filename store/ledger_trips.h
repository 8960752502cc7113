#pragma once
// Trips entering the ledger: the first time the journal sees a trip, an
// entry keeps what the tracker recorded and the SHA-256 of its day file as
// it was read, and gives the trip its sequence number: per vehicle and
// calendar year of its local start, the next free one in order of the
// trips' local starts, never reused or renumbered. A trip of an earlier
// date that enters after a later one gets the next free number all the same,
// and is reported as numbered late.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "store/annotations.h"
#include "store/author.h"
#include "store/database.h"

namespace tripdesk::store {

struct SeenTrip {
    TripPlace place;           // its day file's date and its first counted record
    CalendarDate local_date;   // the local date of its start: its year numbers it
    int start_seconds = 0;     // local seconds since midnight, orders trips of one date
    std::string recorded;      // what the tracker recorded, as text
    int64_t day_size = 0;      // the bytes of the day file it was read from
    std::string day_hash;      // and their SHA-256
};

struct TripNumber {
    int64_t seq = 0;
    int year = 0;
    bool operator==(const TripNumber&) const = default;
};

struct EnteredTrips {
    std::map<TripPlace, TripNumber> numbers;  // every trip given, entered now or before
    std::vector<TripPlace> numbered_late;     // entered now after a trip of a later date of their year
};

// Enters the trips the ledger does not hold yet, in one transaction, and
// returns the numbers of all of them. Throws SqliteError.
EnteredTrips enter_trips(Database& db, std::string_view vehicle, std::vector<SeenTrip> trips, const Author& author);

// The numbers of the trips the entries (one vehicle's) have entered.
std::map<TripPlace, TripNumber> trip_numbers(const std::vector<LedgerEntry>& vehicle_entries);

// Day file contents recorded for the vehicle's trips dated from `from` to
// `to`: per day file date, each (size, hash) its trips were read with.
struct DayFileSeal {
    std::string date;  // YYYY-MM-DD
    int64_t size = 0;
    std::string hash;
    int64_t entry = 0;  // the first entry that recorded it
};
std::vector<DayFileSeal> day_file_seals(Database& db, std::string_view vehicle, std::string_view from,
                                        std::string_view to);

}  // namespace tripdesk::store
