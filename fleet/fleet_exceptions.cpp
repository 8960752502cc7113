/*
 * Collector holds references to one vehicle's record, the period, the zone, the rules and the
 * driver namer. run() calls six checks in a fixed order, and each appends through add(), which
 * fills the kind, vehicle and date. The output is therefore grouped by check, not by date, and the
 * caller sorts it. Each check filters to the period itself, since days, trips and readings may
 * reach beyond it.
 */
#include "fleet/fleet_exceptions.h"

#include <cmath>

#include "common/iso_date.h"
#include "track/day_file.h"

namespace tripdesk::fleet {

namespace {

using std::chrono::days;
using std::chrono::sys_days;

using Kind = FleetException::Kind;

// Both ends are inclusive.
bool in_period(const CalendarDate& d, const CalendarDate& from, const CalendarDate& to) { return d >= from && d <= to; }

// Counts the days from a to b: 3 March to 7 March gives 4, and it is negative when b is earlier.
int days_between(const CalendarDate& a, const CalendarDate& b) { return (sys_days(b) - sys_days(a)).count(); }

// Rounds to the nearest multiple of unit: 7.26 with unit 0.1 gives about 7.3.
double rounded(double value, double unit) { return std::round(value / unit) * unit; }

class Collector {
public:
    // All but the dates are held by reference, so a Collector must not outlive its arguments.
    // vehicle_exceptions runs it at once.
    Collector(const VehicleRecord& v, const CalendarDate& from, const CalendarDate& to, const TimeZone& zone,
              const ExceptionRules& rules, const DriverName& driver_name)
        : v_(v), from_(from), to_(to), zone_(zone), rules_(rules), driver_name_(driver_name) {}

    std::vector<FleetException> run() {
        speeding();
        after_hours();
        days_without_trips();
        gaps();
        private_limit();
        odometer();
        // out_ is moved out, so run() gives its result only once.
        return std::move(out_);
    }

private:
    // The returned reference is valid only until the next add, as emplace_back may reallocate.
    FleetException& add(Kind kind, const CalendarDate& date) {
        FleetException& e = out_.emplace_back();
        e.kind = kind;
        e.vehicle = v_.label;
        e.date = date;
        return e;
    }

    void speeding() {
        for (const CardDay& day : v_.days)
            for (const SpeedingSpell& s : day.summary.spells) {
                // The period test uses the spell's local start date. A spell late on the UTC day
                // before `from` can therefore fall inside the period.
                const LocalDateTime at = zone_.local(s.start.utc);
                if (!in_period(at.date, from_, to_)) continue;
                FleetException& e = add(Kind::speeding, at.date);
                e.time_s = at.seconds;
                if (s.driver_key) e.driver = driver_name_(*s.driver_key, at.date);
                e.position = GroundPosition{s.start.lat, s.start.lon};
                e.detail = {{"duration_s", int64_t{s.duration_s}},
                            {"max_speed", int64_t{s.top_speed}},
                            {"limit_kmh", int64_t{rules_.speeding.limit_kmh}}};
            }
    }

    void after_hours() {
        for (const FleetTrip& t : v_.trips) {
            const journal::JournalTrip& r = t.row;
            if (r.is_private || !r.start_seconds || !in_period(r.date, from_, to_)) continue;
            // The end is tested only when both its date and its seconds are known. Example: a trip
            // from 16:30 to 18:10 with work ending at 17:00 is flagged through its end alone.
            const bool starts_outside = !rules_.work_hours.contains(r.date, *r.start_seconds);
            const bool ends_outside =
                r.end_seconds && r.end_date && !rules_.work_hours.contains(*r.end_date, *r.end_seconds);
            if (!starts_outside && !ends_outside) continue;
            FleetException& e = add(Kind::after_hours, r.date);
            e.time_s = r.start_seconds;
            if (r.driver_key) e.driver = driver_name_(*r.driver_key, r.date);
            if (t.start) e.position = GroundPosition{t.start->lat, t.start->lon};
            e.detail = {{"record", int64_t{r.record}}, {"km", rounded(r.km(), 0.01)}};
            if (r.end_date && r.end_seconds) {
                e.detail.push_back({"end_date", iso_date(*r.end_date)});
                e.detail.push_back({"end_time_s", int64_t{*r.end_seconds}});
            }
        }
    }

    void days_without_trips() {
        for (const CardDay& day : v_.days) {
            // Days outside the period or without records are skipped. A day counts as having a
            // trip when any of its trips has a start.
            if (!in_period(day.date, from_, to_) || day.summary.records == 0) continue;
            bool departs = false;
            for (const DayTrip& t : day.summary.trips) departs = departs || t.start.has_value();
            if (departs) continue;
            FleetException& e = add(Kind::gap, day.date);
            e.detail = {{"reason", std::string("no_trip")}, {"file", day.file_name}, {"records", day.summary.records}};
        }
    }

    // `before` is set only by in-period days, so neither days before `from` nor the stretch before
    // the first in-period day raise a gap. Example: in-period day files on 3 and 20 March give
    // missing = 16. With gap_days 14, this reports 4 to 19 March as 16 days. `before` points into
    // v_.days, which is not changed here.
    void gaps() {
        const CardDay* before = nullptr;
        for (const CardDay& day : v_.days) {
            if (!in_period(day.date, from_, to_)) continue;
            if (before) {
                const int missing = days_between(before->date, day.date) - 1;
                if (missing > rules_.gap_days) {
                    const CalendarDate first = CalendarDate(sys_days(before->date) + days(1));
                    FleetException& e = add(Kind::gap, first);
                    e.detail = {{"reason", std::string("no_day_files")},
                                {"from", iso_date(first)},
                                {"to", iso_date(CalendarDate(sys_days(day.date) - days(1)))},
                                {"days", int64_t{missing}}};
                }
            }
            before = &day;
        }
    }

    void private_limit() {
        // A limit of 0 or less disables the check.
        if (rules_.private_limit_km <= 0) return;
        for (const VehicleMonth& m : v_.months) {
            if (m.private_km <= rules_.private_limit_km) continue;
            const auto first = parse_iso_date(m.month + "-01");
            if (!first) continue;
            // A month that starts before the period is dated at `from`, so the exception stays
            // inside the period. A month text that does not parse is skipped.
            FleetException& e = add(Kind::private_limit, *first < from_ ? from_ : *first);
            e.detail = {{"month", m.month},
                        {"private_km", rounded(m.private_km, 0.01)},
                        {"limit_km", int64_t{rules_.private_limit_km}}};
        }
    }

    // The GPS kilometres of trips departing from `from` up to (not including) `until`.
    double gps_km(const CalendarDate& from, const CalendarDate& until) const {
        // The rows are copied so journal::totals_of adds them exactly as the journal adds its own.
        std::vector<journal::JournalTrip> rows;
        for (const FleetTrip& t : v_.trips)
            if (t.row.date >= from && t.row.date < until) rows.push_back(t.row);
        return journal::totals_of(rows).total_km;
    }

    void odometer() {
        for (size_t i = 1; i < v_.readings.size(); ++i) {
            const store::OdometerReading& now = v_.readings[i];
            const store::OdometerReading& before = v_.readings[i - 1];
            if (!in_period(now.date, from_, to_)) continue;
            // This covers trips departing from the previous reading's date up to the day before
            // this reading's date.
            const double gps = gps_km(before.date, now.date);
            const double odometer = now.km - before.km;
            // The tolerance is relative to the GPS kilometres. With 1000 GPS km, an odometer
            // distance of 1025 differs by 25, which is more than 20, so it is flagged. With 0 GPS
            // km, any nonzero odometer distance is flagged, and 0 against 0 passes.
            if (std::fabs(odometer - gps) <= kOdometerTolerance * gps) continue;
            FleetException& e = add(Kind::odometer, now.date);
            e.detail = {{"reading_km", now.km},
                        {"previous_date", iso_date(before.date)},
                        {"previous_km", before.km},
                        {"odometer_km", rounded(odometer, 0.01)},
                        {"gps_km", rounded(gps, 0.01)}};
            // The percentage is added only for positive GPS kilometres, so it never divides by
            // zero. For the example above it is 2.5.
            if (gps > 0.0) e.detail.push_back({"difference_percent", rounded((odometer - gps) / gps * 100.0, 0.1)});
        }
    }

    const VehicleRecord& v_;
    CalendarDate from_, to_;
    const TimeZone& zone_;
    const ExceptionRules& rules_;
    const DriverName& driver_name_;
    std::vector<FleetException> out_;
};

}  // namespace

std::vector<FleetException> vehicle_exceptions(const VehicleRecord& vehicle, const CalendarDate& from,
                                               const CalendarDate& to, const TimeZone& zone,
                                               const ExceptionRules& rules, const DriverName& driver_name) {
    return Collector(vehicle, from, to, zone, rules, driver_name).run();
}

}  // namespace tripdesk::fleet
