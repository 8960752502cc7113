#pragma once
// A small fleet for the fleet overview's tests, made by code: planned trips
// written into day files of card images "_images/LABEL/", and the sums a
// test expects worked out from the same plan (never from the code tested).
// Every trip records one fix every 10 s at a steady speed and step.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "store/annotations.h"
#include "support/temp_folder.h"
#include "track/day_file_writer.h"

namespace tripdesk::testing {

struct PlannedTrip {
    int day, month, year;
    int hour, min;  // UTC of the first fix
    int records;    // fixes 10 s apart
    int speed;      // km/h
    int trian;      // 0.1 m a step
    bool recorded_private = false;
    uint32_t key = 0;  // driver key word
    bool corrected_private = false;  // the user turned the flag over
    bool commute = false;  // the user put it down as the commute between home and work
};

struct PlannedVehicle {
    std::string label;
    bool with_keys = true;  // 24-byte records; 20-byte ones have no driver key
    std::vector<PlannedTrip> trips;  // in date and time order
};

inline std::string planned_file_name(const PlannedTrip& t) {
    char name[16];
    std::snprintf(name, sizeof name, "%02d%02d%02d.GPS", t.day, t.month, t.year % 100);
    return name;
}

// The key word's text: bytes in file order, lowest first.
inline std::string planned_key_text(uint32_t key) {
    char text[9];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x", key & 0xFF, (key >> 8) & 0xFF, (key >> 16) & 0xFF, key >> 24);
    return text;
}

// Writes the vehicle's day files into `folder`.
inline void write_planned_vehicle(const PlannedVehicle& v, const std::string& folder) {
    std::map<std::string, track::DayFileWriter> files;
    for (const PlannedTrip& t : v.trips) {
        auto [it, added] = files.try_emplace(planned_file_name(t), v.with_keys ? track::kMarkerWithKey
                                                                                : track::kMarkerImported);
        for (int i = 0; i < t.records; ++i) {
            const int s = t.hour * 3600 + t.min * 60 + 10 * i;
            it->second.add(track::fix(t.day, t.month, t.year)
                               .time(s / 3600, s / 60 % 60, s % 60)
                               .speed(t.speed)
                               .trian(t.trian)
                               .lat(48.1f + 0.001f * i)
                               .lon(17.1f)
                               .new_trip(i == 0)
                               .priv(t.recorded_private),
                           t.key);
        }
    }
    for (const auto& [name, writer] : files) writer.save(folder + "/" + name);
}

// The trips the user classified otherwise than recorded: the day file's date,
// the trip's first record (from 1, as the journal keys its notes) and the
// category given.
struct PlannedCorrection {
    int day, month, year;
    int record;
    store::TripCategory category;
};

inline std::vector<PlannedCorrection> planned_corrections(const PlannedVehicle& v) {
    std::vector<PlannedCorrection> corrections;
    std::map<std::string, int> records_before;  // per day file
    for (const PlannedTrip& t : v.trips) {
        int& before = records_before[planned_file_name(t)];
        if (t.commute)
            corrections.push_back({t.day, t.month, t.year, before + 1, store::TripCategory::commute});
        else if (t.corrected_private)
            corrections.push_back({t.day, t.month, t.year, before + 1, store::recorded_category(!t.recorded_private)});
        before += t.records;
    }
    return corrections;
}

// Enters the vehicle's planned corrections into the journal's database.
inline void enter_planned_corrections(store::Database& db, const PlannedVehicle& v) {
    using namespace std::chrono;
    for (const PlannedCorrection& c : planned_corrections(v))
        store::set_trip_category(db, v.label, {CalendarDate{year(c.year), month(c.month), day(c.day)}, c.record},
                                 c.category);
}

// A vehicle's month as the plan gives it (trips departing in that month, UTC
// dates: the plans keep trips away from local midnight).
struct PlannedMonth {
    int days = 0, trips = 0;
    double km = 0, business_km = 0, private_km = 0, commute_km = 0;
    int64_t driving_s = 0;
    int max_speed = 0;
    std::set<std::string> drivers;
};

inline PlannedMonth planned_month(const PlannedVehicle& v, int month) {
    PlannedMonth m;
    std::set<int> days;
    for (const PlannedTrip& t : v.trips) {
        if (t.month != month) continue;
        const double km = t.records * t.trian / 10000.0;
        const bool is_private = t.recorded_private != t.corrected_private;
        ++m.trips;
        m.km += km;
        (t.commute ? m.commute_km : is_private ? m.private_km : m.business_km) += km;
        m.driving_s += (t.records - 1) * 10;
        m.max_speed = std::max(m.max_speed, t.speed);
        days.insert(t.day);
        if (v.with_keys) m.drivers.insert(planned_key_text(t.key));
    }
    m.days = static_cast<int>(days.size());
    return m;
}

inline constexpr uint32_t kJan = 0x11111111, kEva = 0x22222222, kPeter = 0x33333333;

// Three vehicles over March and April 2026: keys and 20-byte records, trips
// recorded private and business, some turned over by the user, two put down
// as the commute (one driver's April across two vehicles).
inline std::vector<PlannedVehicle> small_fleet() {
    return {
    {"AA-111AA",
     true,
     {
         {2, 3, 2026, 7, 0, 120, 90, 250, false, kJan},
         {2, 3, 2026, 12, 0, 60, 70, 190, true, kJan},
         {3, 3, 2026, 8, 15, 200, 140, 390, false, kEva},
         {16, 3, 2026, 9, 0, 30, 50, 140, false, kJan, true},
         {1, 4, 2026, 7, 30, 90, 110, 300, false, kEva},
         {2, 4, 2026, 10, 0, 45, 60, 160, true, kEva, true},
         {2, 4, 2026, 14, 0, 45, 60, 160, false, kJan},
     }},
    {"BB-222BB",
     false,
     {
         {5, 3, 2026, 6, 0, 300, 100, 280, false},
         {5, 3, 2026, 11, 0, 100, 80, 220, true},
         {28, 4, 2026, 13, 0, 150, 120, 330, false},
     }},
    {"CC-333CC",
     true,
     {
         {10, 3, 2026, 8, 0, 80, 90, 250, false, kPeter, false, true},
         {20, 4, 2026, 9, 0, 70, 95, 260, false, kPeter},
         {20, 4, 2026, 11, 0, 30, 60, 170, false, kJan, false, true},
         {20, 4, 2026, 15, 0, 20, 40, 110, false, kJan, true},
     }},
};
}

}  // namespace tripdesk::testing
