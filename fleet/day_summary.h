#pragma once
// What the fleet overview needs of one day file, made in one pass over its
// bytes and small enough to keep in the database's index: its trips by the
// trip rule (the journal's trips, without places) and its speeding spells.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "track/day_file.h"
#include "track/trips.h"

namespace tripdesk::fleet {

// A recorded position with its time.
struct Moment {
    int64_t utc = 0;  // seconds since 1970
    float lat = 0.0f;
    float lon = 0.0f;
    bool operator==(const Moment&) const = default;
};

struct DayTrip {
    int record_number = 1;        // its first counted record, from 1: keys the user's notes
    double distance_units = 0.0;  // 0.1 m, as the trip rule adds them
    bool recorded_private = false;
    int max_speed = 0;
    std::optional<std::string> driver_key;  // none in files of 20-byte records
    std::optional<Moment> start;            // its first and last valid fixes
    std::optional<Moment> end;
    bool operator==(const DayTrip&) const = default;
};

// Speed above the limit from `start` on, without a record at or below it in between.
struct SpeedingSpell {
    Moment start;
    int duration_s = 0;
    int top_speed = 0;  // km/h
    std::optional<std::string> driver_key;
    bool operator==(const SpeedingSpell&) const = default;
};

struct SpeedingRule {
    int limit_kmh = 130;  // FleetSpeedLimit: faster is speeding
    int min_seconds = 60;  // FleetSpeedSeconds: shorter spells are left out
};

struct DaySummary {
    int64_t records = 0;  // every record of the file, as the cursor delivers them
    std::vector<DayTrip> trips;
    std::vector<SpeedingSpell> spells;
    bool operator==(const DaySummary&) const = default;
};

// The day's trips by the trip rule, with the user's merges and splits
// (`starts`, as the ledger gives them; none: the trips as recorded).
std::vector<DayTrip> day_trips(std::string_view file_bytes, const track::DayFileOptions& options,
                               const track::TripStartOverrides& starts = {});

// The summary of a day file held in memory, its trips as recorded. A spell lasts from its first
// valid fix above the limit to the first valid fix after it at or below the
// limit; one still running at the end of the day lasts to its last record.
// Fixes without a real date are passed over.
DaySummary summarize_day(std::string_view file_bytes, const track::DayFileOptions& options, const SpeedingRule& rule);

}  // namespace tripdesk::fleet
