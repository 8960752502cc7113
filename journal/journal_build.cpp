#include "journal/journal_build.h"

#include <map>

#include "common/file_system.h"
#include "store/annotations.h"
#include "store/drivers.h"
#include "store/odometer.h"
#include "track/day_analysis.h"
#include "track/day_file_walk.h"
#include "track/path_lookup.h"
#include "track/trips.h"

namespace tripdesk::journal {

namespace {

// The odometer through the card's days: the latest reading dated on or
// before the day, plus everything driven from its date on.
class OdometerRun {
public:
    explicit OdometerRun(std::vector<store::OdometerReading> readings) : readings_(std::move(readings)) {}

    // The first date the odometer is known on; nothing before it needs reading.
    std::optional<CalendarDate> first_date() const {
        if (readings_.empty()) return std::nullopt;
        return readings_.front().date;
    }

    // Moves to `day`: a reading dated on or before it starts the count anew.
    void enter(const CalendarDate& day) {
        for (; next_ < readings_.size() && readings_[next_].date <= day; ++next_) km_ = readings_[next_].km;
    }
    std::optional<double> km() const {
        if (next_ == 0) return std::nullopt;
        return km_;
    }
    void add(double km) { km_ += km; }

private:
    std::vector<store::OdometerReading> readings_;
    size_t next_ = 0;
    double km_ = 0.0;
};

std::optional<int> shifted_time(const std::optional<track::Tgps_record>& record, int offset_half_hours) {
    if (!record) return std::nullopt;
    return track::time_of_day(track::ShiftRecordTime(*record, offset_half_hours * 30));
}

}  // namespace

Journal build_journal(const JournalRequest& request, store::Database& db, PlaceNamer& places, Progress& progress) {
    Journal journal;
    journal.vehicle = request.vehicle;
    journal.from = request.from;
    journal.to = request.to;

    const auto drivers = store::driver_names(db);
    const auto annotations = store::trip_annotations(db, request.vehicle, request.from, request.to);
    OdometerRun odometer(store::odometer_readings(db, request.vehicle));
    const JournalOptions& o = request.options;

    int selected_days = 0;
    for (const CardDay& day : request.card_days)
        if (day.date >= request.from && day.date <= request.to) ++selected_days;
    progress.title("Denník jázd ...");
    progress.maximum(selected_days);

    track::DayFileWalk walk(request.card_folder, progress);
    std::string other_day;  // days outside the period count for the odometer only
    for (const CardDay& day : request.card_days) {
        if (day.date > request.to) break;
        const bool selected = day.date >= request.from;
        const auto known_from = odometer.first_date();
        if (!selected && (!known_from || day.date < *known_from)) continue;  // no bearing on the journal

        odometer.enter(day.date);
        if (!selected) {
            read_whole_file_into(track::resolve_ignoring_case(request.card_folder, day.file_name), other_day);
            odometer.add(track::analyze_day_bytes(other_day, o.day_file).Prejd);
            continue;
        }
        const std::string_view bytes = walk.read(day.file_name);
        const std::optional<double> day_start = odometer.km();
        double day_units = 0.0;
        for (const track::Trip& trip : track::split_trips(bytes, o.day_file)) {
            JournalTrip row;
            row.date = day.date;
            row.record = static_cast<int>(trip.record_number);
            row.start_seconds = shifted_time(trip.start, o.time_offset_half_hours);
            row.end_seconds = shifted_time(trip.end, o.time_offset_half_hours);
            if (trip.start) row.from = places.name(trip.start->Lat, trip.start->Lon);
            if (trip.end) row.to = places.name(trip.end->Lat, trip.end->Lon);
            row.distance_units = trip.distance_units;
            row.recorded_private = trip.recorded_private;
            row.is_private = trip.recorded_private;
            row.driver_key = trip.driver_key;
            if (trip.driver_key) {
                if (const auto name = drivers.find(*trip.driver_key); name != drivers.end()) row.driver = name->second;
            }
            row.max_speed = trip.max_speed;
            if (const auto a = annotations.find({day.date, row.record}); a != annotations.end()) {
                row.purpose = a->second.purpose;
                if (a->second.corrected_private) row.is_private = *a->second.corrected_private;
            }
            if (day_start) {
                row.odometer_start = *day_start + day_units / track::kUnitsPerKm;
                day_units += trip.distance_units;
                row.odometer_end = *day_start + day_units / track::kUnitsPerKm;
            } else {
                day_units += trip.distance_units;
            }
            journal.trips.push_back(std::move(row));
        }
        odometer.add(day_units / track::kUnitsPerKm);
    }
    journal.totals = totals_of(journal.trips);
    journal.coordinates_only = places.coordinates_only();
    return journal;
}

}  // namespace tripdesk::journal
