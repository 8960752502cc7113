#pragma once
// The synthetic card the benchmarks share: a year of day files (365 files of
// 30,000 24-byte records each, 263 MB), written once per benchmark program
// into a temporary folder that is removed at exit.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tripdesk::bench {

constexpr int kYearDays = 365;
constexpr int kRecordsPerDay = 30000;
// The calendar year of the synthetic card (file names end in "10").
constexpr int kSyntheticYear = 2010;

// One day's file: 30,000 records, one every 2 s from 01:00:00, 50 km/h
// (139 units = 13.9 m a step), a new trip every 3,000 records, a private
// stretch in the afternoon, a driver key in every record.
std::string synthetic_day(int day, int month);

// How a synthetic day is made: one record every 2 s from start_s, 50 km/h
// (139 units a step), 140 km/h (389 units) in [fast_from, fast_to), a new
// trip every trip_every records, private in (private_from, private_to), the
// route from (lon, lat) north-east, one driver key.
struct DayShape {
    int records = kRecordsPerDay;
    int start_s = 3600;
    int trip_every = 3000;
    int private_from = 0, private_to = 0;
    int fast_from = 0, fast_to = 0;
    float lon = 17.0f, lat = 48.0f;
    uint32_t key = 0;
};
std::string shaped_day(int day, int month, const DayShape& shape);

// The day of one vehicle of a synthetic fleet: its seed moves the start, the
// trips, the private stretch, a stretch above 130 km/h, the route and the
// driver, the same on every run.
DayShape vehicle_day_shape(int records, uint32_t seed, int day, int month);

struct SyntheticYear {
    std::string folder;              // the card's folder
    std::vector<std::string> names;  // the day files in date order, "DDMMYY.GPS"
    size_t bytes = 0;                // their total size
};

// The year on disk; written at the first call.
const SyntheticYear& synthetic_year();

}  // namespace tripdesk::bench
