/*
 * Builds a DaySummary from a day file held in memory. day_trips converts the trip splitter's trips
 * into DayTrips with UTC moments, and speeding_spells walks the records once through a
 * RecordCursor to collect the spells above the limit. summarize_day runs both over the same bytes,
 * taking the trips as recorded, with no start overrides.
 */
#include "fleet/day_summary.h"

#include <algorithm>

#include "common/time_zone.h"
#include "track/trips.h"

namespace tripdesk::fleet {

namespace {

// Gives no moment when there is no record or when the record yields no UTC time.
std::optional<Moment> moment_of(const std::optional<track::Tgps_record>& r) {
    if (!r) return std::nullopt;
    const auto utc = track::utc_of(*r);
    if (!utc) return std::nullopt;
    return Moment{*utc, r->Lat, r->Lon};
}

// The year is stored as an offset from 2002; a combination that is no real calendar day gives
// nullopt, so the caller skips that fix.
std::optional<int64_t> utc_of_words(uint32_t w3) {
    const CalendarDate date{std::chrono::year(static_cast<int>(track::w3_year(w3)) + 2002),
                            std::chrono::month(track::w3_month(w3)), std::chrono::day(track::w3_day(w3))};
    if (!date.ok()) return std::nullopt;
    return utc_seconds(date, track::w3_time_of_day(w3));
}

// Finds the spells in one pass; only records above the limit and the first
// one after them are dated, so a day within the limit costs a compare a record.
std::vector<SpeedingSpell> speeding_spells(std::string_view file_bytes, const track::DayFileOptions& options,
                                           const SpeedingRule& rule, int64_t& records) {
    std::vector<SpeedingSpell> spells;
    track::RecordCursor cursor(file_bytes, options.force20byte);
    track::RawRecord raw;
    std::optional<SpeedingSpell> open;
    int64_t last_above = 0;
    // The duration runs from the spell's start to `until`; with a start of 1000 and an until of
    // 1045 it is 45 s, which is dropped under the default 60 s minimum.
    auto close = [&](int64_t until) {
        open->duration_s = static_cast<int>(until - open->start.utc);
        if (open->duration_s >= rule.min_seconds) spells.push_back(*open);
        open.reset();
    };
    records = 0;
    // A negative limit is clamped to 0 so that the unsigned compare still means any speed above
    // zero.
    const uint32_t limit = static_cast<uint32_t>(std::max(rule.limit_kmh, 0));
    while (cursor.next(raw)) {
        ++records;
        const uint32_t speed = track::w1_speed(raw.w1);
        // While no spell is open, a record at or below the limit needs neither a validity check
        // nor a date.
        if (!open && speed <= limit) continue;
        if (!track::is_valid_fix(raw)) continue;
        const auto utc = utc_of_words(raw.w3);
        if (!utc) continue;
        if (speed > limit) {
            if (!open) {
                // The start moment takes its latitude from w5 and its longitude from w4; a driver
                // key is added only when the cursor's records carry keys.
                open = SpeedingSpell{{*utc, track::float_from_word(raw.w5), track::float_from_word(raw.w4)}, 0, 0,
                                     std::nullopt};
                if (cursor.has_key()) open->driver_key = track::key_text(raw.key);
            }
            open->top_speed = std::max(open->top_speed, static_cast<int>(speed));
            // Taking the maximum keeps the end time from moving backwards when fixes arrive out of
            // time order.
            last_above = std::max(last_above, *utc);
        } else {
            // Closing at the start time or later keeps a fix dated before the start at a duration
            // of 0 rather than a negative one.
            close(std::max(*utc, open->start.utc));
        }
    }
    // A spell still open at the end of the file ends at its last fix above the limit.
    if (open) close(last_above);
    return spells;
}

}  // namespace

std::vector<DayTrip> day_trips(std::string_view file_bytes, const track::DayFileOptions& options,
                               const track::TripStartOverrides& starts) {
    std::vector<DayTrip> trips;
    for (const track::Trip& trip : track::split_trips(file_bytes, options, starts)) {
        DayTrip t;
        t.record_number = static_cast<int>(trip.record_number);
        t.distance_units = trip.distance_units;
        t.recorded_private = trip.recorded_private;
        t.max_speed = trip.max_speed;
        t.driver_key = trip.driver_key;
        t.start = moment_of(trip.start);
        t.end = moment_of(trip.end);
        trips.push_back(std::move(t));
    }
    return trips;
}

DaySummary summarize_day(std::string_view file_bytes, const track::DayFileOptions& options, const SpeedingRule& rule) {
    DaySummary day;
    day.trips = day_trips(file_bytes, options);
    day.spells = speeding_spells(file_bytes, options, rule, day.records);
    return day;
}

}  // namespace tripdesk::fleet
