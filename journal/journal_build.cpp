#include "journal/journal_build.h"

#include <algorithm>
#include <cmath>

#include "common/c_format.h"
#include "common/file_system.h"
#include "journal/trip_corrections.h"
#include "journal/trip_row.h"
#include "store/annotations.h"
#include "store/trip_regrouping.h"
#include "store/drivers.h"
#include "store/km_text.h"
#include "store/ledger_trips.h"
#include "store/odometer.h"
#include "store/sha256.h"
#include "store/vehicle_key.h"
#include "track/day_analysis.h"
#include "track/day_file_walk.h"
#include "track/path_lookup.h"
#include "track/trips.h"

namespace tripdesk::journal {

namespace {

using std::chrono::days;
using std::chrono::sys_days;

CalendarDate plus_days(const CalendarDate& d, int n) { return CalendarDate(sys_days(d) + days(n)); }

// The odometer through the card's trips: the latest reading dated on or
// before the trip's local date, plus everything driven since. Kilometres are
// added as 0.1 m units and divided once per day file, as the grid adds them.
class OdometerRun {
public:
    explicit OdometerRun(std::vector<store::OdometerReading> readings) : readings_(std::move(readings)) {}

    // The first date the odometer is known on; nothing before it needs reading.
    std::optional<CalendarDate> first_date() const {
        if (readings_.empty()) return std::nullopt;
        return readings_.front().date;
    }
    // Whether a reading is dated from `from` to `to`.
    bool reading_between(const CalendarDate& from, const CalendarDate& to) const {
        return std::any_of(readings_.begin(), readings_.end(),
                           [&](const store::OdometerReading& r) { return r.date >= from && r.date <= to; });
    }

    // Moves to `date`: a reading dated on or before it starts the count
    // anew; one that differs from the running value is noted for the next trip.
    void enter(const CalendarDate& date) {
        const std::optional<double> before = km();
        bool set = false;
        for (; next_ < readings_.size() && readings_[next_].date <= date; ++next_) {
            base_km_ = readings_[next_].km;
            units_ = 0.0;
            set = true;
        }
        if (set && before && std::fabs(*before - base_km_) >= 0.05) pending_ = OdometerSet{base_km_, *before};
    }
    std::optional<double> km() const {
        if (next_ == 0) return std::nullopt;
        return base_km_ + units_ / track::kUnitsPerKm;
    }
    void add_units(double units) { units_ += units; }
    void add_km(double km) { base_km_ += km; }
    // Ends a day file: its units count in kilometres from here on.
    void end_day() {
        base_km_ += units_ / track::kUnitsPerKm;
        units_ = 0.0;
    }
    // The note of a reading set since the last trip, for the trip that takes it.
    std::optional<OdometerSet> take_note() { return std::exchange(pending_, std::nullopt); }

private:
    std::vector<store::OdometerReading> readings_;
    size_t next_ = 0;
    double base_km_ = 0.0;
    double units_ = 0.0;
    std::optional<OdometerSet> pending_;
};

std::optional<int64_t> utc_of(const std::optional<track::Tgps_record>& r) {
    if (!r) return std::nullopt;
    return track::utc_of(*r);
}

std::string utc_text(const std::optional<int64_t>& seconds) {
    if (!seconds) return {};
    const int64_t day = seconds >= 0 ? *seconds / 86400 : (*seconds - 86399) / 86400;
    const int64_t in_day = *seconds - day * 86400;
    return iso_date(CalendarDate(sys_days(days(day)))) + c_format(" %.2d:%.2d:%.2d", static_cast<int>(in_day / 3600),
                                                                   static_cast<int>(in_day / 60 % 60),
                                                                   static_cast<int>(in_day % 60));
}

// What the tracker recorded of a trip, as its first ledger entry keeps it.
std::string recorded_text(const track::Trip& trip, const JournalTrip& row) {
    std::string text = "start=" + utc_text(utc_of(trip.start)) + "\nend=" + utc_text(utc_of(trip.end)) +
                       "\nfrom=" + row.from + "\nto=" + row.to +
                       "\nkm=" + store::km_text(trip.distance_units / track::kUnitsPerKm) +
                       "\ndriver_key=" + trip.driver_key.value_or("") +
                       "\nprivate=" + (trip.recorded_private ? "1" : "0");
    return text;
}

}  // namespace

Journal build_journal(const JournalRequest& request, store::Database& db, PlaceNamer& places, Progress& progress) {
    Journal journal;
    journal.vehicle = request.vehicle;
    journal.from = request.from;
    journal.to = request.to;

    // Trips of the day files next to the period may depart on its first or last local date.
    const CalendarDate read_from = plus_days(request.from, -1);
    const CalendarDate read_to = plus_days(request.to, 1);
    const store::DriverNames drivers(db);
    const auto entries = store::vehicle_entries(db, store::vehicle_key(request.vehicle), iso_date(read_from),
                                                iso_date(read_to));
    const auto annotations = store::annotations_of(entries);
    const auto corrections = corrections_by_trip(entries);
    const auto numbers = store::trip_numbers(entries);
    const store::TripStarts regrouped = store::trip_starts_of(entries);
    std::vector<store::SeenTrip> unseen;  // trips the ledger does not hold yet
    std::vector<size_t> unseen_rows;
    OdometerRun odometer(store::odometer_readings(db, request.vehicle));
    const JournalOptions& o = request.options;

    int near_days = 0;
    for (const CardDay& day : request.card_days)
        if (day.date >= read_from && day.date <= read_to) ++near_days;
    progress.title(kJournalTitle);
    progress.maximum(near_days);

    track::DayFileWalk walk(request.card_folder, progress);
    std::string other_day;  // days away from the period count for the odometer only
    for (const CardDay& day : request.card_days) {
        if (day.date > read_to) break;
        const bool near = day.date >= read_from;
        if (!near) {
            const auto known_from = odometer.first_date();
            if (!known_from || plus_days(day.date, 1) < *known_from) continue;  // no bearing on the journal
            read_whole_file_into(track::resolve_ignoring_case(request.card_folder, day.file_name), other_day);
            if (!odometer.reading_between(day.date, plus_days(day.date, 1))) {
                // No reading falls among its trips: the whole day at once.
                odometer.enter(day.date);
                const double km = track::analyze_day_bytes(other_day, o.day_file).Prejd;
                odometer.add_km(km);
                if (km > 0.0) odometer.take_note();
                continue;
            }
        }
        const std::string_view bytes = near ? walk.read(day.file_name) : std::string_view(other_day);
        std::string day_hash;  // of the day file, once one of its trips is new
        const auto day_starts = regrouped.find(day.date);
        for (const track::Trip& trip : track::split_trips(
                 bytes, o.day_file, day_starts == regrouped.end() ? track::TripStartOverrides{} : day_starts->second)) {
            JournalTrip row = journal_row({.day_file = day.date,
                                           .record = static_cast<int>(trip.record_number),
                                           .start_utc = utc_of(trip.start),
                                           .end_utc = utc_of(trip.end),
                                           .distance_units = trip.distance_units,
                                           .recorded_private = trip.recorded_private,
                                           .driver_key = trip.driver_key,
                                           .max_speed = trip.max_speed},
                                          o.zone, drivers, annotations);
            odometer.enter(row.date);
            const std::optional<OdometerSet> note = odometer.take_note();
            const std::optional<double> start_km = odometer.km();
            odometer.add_units(trip.distance_units);
            if (row.date < request.from || row.date > request.to) continue;

            if (trip.start) {
                row.from = places.name(trip.start->Lat, trip.start->Lon);
                row.start_position = GroundPosition{trip.start->Lat, trip.start->Lon};
            }
            if (trip.end) {
                row.to = places.name(trip.end->Lat, trip.end->Lon);
                row.end_position = GroundPosition{trip.end->Lat, trip.end->Lon};
            }
            const store::TripPlace place{day.date, row.record};
            if (const auto c = corrections.find(place); c != corrections.end()) row.corrections = c->second;
            if (const auto n = numbers.find(place); n != numbers.end()) {
                row.seq = n->second.seq;
            } else {
                if (day_hash.empty()) day_hash = store::sha256_hex(bytes);
                unseen.push_back({place, row.date, row.start_seconds.value_or(0), recorded_text(trip, row),
                                  static_cast<int64_t>(bytes.size()), day_hash});
                unseen_rows.push_back(journal.trips.size());
            }
            if (start_km) {
                row.odometer_start = start_km;
                row.odometer_end = odometer.km();
            }
            row.odometer_set = note;
            journal.trips.push_back(std::move(row));
        }
        odometer.end_day();
    }
    if (!unseen.empty()) {
        try {
            const store::EnteredTrips entered = store::enter_trips(db, request.vehicle, std::move(unseen), request.author);
            for (const size_t i : unseen_rows) {
                JournalTrip& row = journal.trips[i];
                const store::TripPlace place{row.day_file, row.record};
                if (const auto n = entered.numbers.find(place); n != entered.numbers.end()) row.seq = n->second.seq;
                if (std::find(entered.numbered_late.begin(), entered.numbered_late.end(), place) !=
                    entered.numbered_late.end())
                    journal.numbered_late.push_back(i);
            }
        } catch (const store::SqliteError& e) {
            journal.ledger_not_saved = e.what();
        }
    }
    journal.head_hash = store::ledger_head(db).hash;
    journal.totals = totals_of(journal.trips);
    journal.coordinates_only = places.coordinates_only();
    return journal;
}

}  // namespace tripdesk::journal
