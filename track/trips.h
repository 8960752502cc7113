#pragma once
// The trip rule: how a day file splits into trips. The trip journal lists
// these trips and the GPX export writes one track per trip, so both count the
// same trips and the same kilometres as the trip grid.
//
// A day's trips are made of its counted records (Speed at most 250, the
// records the day's summary counts), in file order. A counted record starts a
// new trip when it is the day's first counted record, when its New bit is
// set, or when its private flag Sukr differs from the previous counted
// record's. Records above 250 km/h neither start nor end a trip.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "track/day_analysis.h"
#include "track/day_file.h"

namespace tripdesk::track {

struct Trip {
    // Records are numbered as a RecordCursor delivers them, from 0 (a partial
    // final record counts). The trip's records are [first_record, end_record):
    // its first counted record up to the next trip's first counted record, or
    // to the end of the day. Records above 250 km/h inside that range belong
    // to the trip's range but add nothing; those before the day's first
    // counted record belong to no trip.
    size_t first_record = 0;
    size_t end_record = 0;
    // first_record + 1: the number of the trip's first counted record counted
    // from 1, which keys what the user notes about the trip.
    size_t record_number = 1;

    // Sum of the trip's steps Trian x Koeficient in 0.1 m units, added in file
    // order, each step of 10 km or more left out (the summary's rules). Add
    // the trips' units in order and divide once by kUnitsPerKm to get the
    // day's Prejd to the last bit (private trips: PrejdSukr);
    // summary_of_trips does exactly that.
    double distance_units = 0.0;
    // The recorded private flag (Sukr) of all the trip's records.
    bool recorded_private = false;
    // The highest Speed of its counted records, km/h.
    int max_speed = 0;
    // Key text of its first counted record; none in files of 20-byte records.
    std::optional<std::string> driver_key;
    // Its first and last records that pass the validity rule (time and place
    // of departure and arrival, as recorded); none when no record does.
    std::optional<Tgps_record> start;
    std::optional<Tgps_record> end;
};

// The user's merges and splits of a day's trips: by the number (from 1) of a
// counted record, whether a trip starts there, whatever the trip rule says.
// The day's first counted record always starts one.
using TripStartOverrides = std::map<size_t, bool>;

// Splits a day file held in memory into its trips, in file order. A day
// without counted records has no trips.
std::vector<Trip> split_trips(std::string_view file_bytes, const DayFileOptions& options,
                              const TripStartOverrides& overrides = {});

// A record a trip can be split at: a counted record of the trip after its
// first, with the departure of the trip a split there starts.
struct SplitPoint {
    size_t record_number = 0;  // counted from 1, as Trip::record_number
    // The first valid fix from that record to the trip's end; none when there is none.
    std::optional<Tgps_record> start;
};

// The records `trip` (one of split_trips' trips of the same bytes and
// options) can be split at, in file order.
std::vector<SplitPoint> split_points(std::string_view file_bytes, const DayFileOptions& options, const Trip& trip);

// The day's summary from its trips: distances added trip by trip as
// analyze_day_bytes adds them, so the result equals the summary of the same
// file exactly.
Tgps_zaznam summary_of_trips(const std::vector<Trip>& trips);

}  // namespace tripdesk::track
