/*
 * Builds one fleet report in two passes over the requested cards. The first pass reads each card's
 * odometer readings, picks the first day file needed and lists the card folder once, so the
 * progress maximum is the total day-file count before any file is read. The second pass takes each
 * card's day summaries through the shared IndexUse, applies regroupings, derives trips, then
 * vehicle months, driver months and exceptions. Afterwards the exceptions are ordered by date and
 * time, their places are named in one go, and the index counters are copied into the report.
 */
#include "fleet/fleet_build.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <optional>

#include "fleet/fleet_figures.h"
#include "fleet/regrouped_days.h"
#include "store/drivers.h"

namespace tripdesk::fleet {

namespace {

using std::chrono::days;
using std::chrono::sys_days;

// Adds n days through sys_days, so months and years carry over and n may be negative: 1 March 2024
// plus -1 gives 29 February 2024.
CalendarDate plus_days(const CalendarDate& d, int n) { return CalendarDate(sys_days(d) + days(n)); }

// The first day file a vehicle needs: the day before the period (its trips
// may depart on the period's first local date), or earlier when a reading in
// the period is compared with one before it.
CalendarDate first_day_needed(const CalendarDate& from, const CalendarDate& to,
                              const std::vector<store::OdometerReading>& readings) {
    CalendarDate first = plus_days(from, -1);
    // Only the first reading inside the period can move `first`, since the loop breaks there.
    // Index 0 is never tested, as it has no reading before it. The odometer check needs the GPS
    // kilometres from the previous reading's date, so that date's trips and the day before it must
    // be read. Example: period 1 to 31 March, readings on 10 February and 5 March: `first` becomes
    // 9 February.
    for (size_t i = 1; i < readings.size(); ++i)
        if (readings[i].date >= from && readings[i].date <= to) {
            first = std::min(first, plus_days(readings[i - 1].date, -1));
            break;
        }
    return first;
}

// A year of a fleet has tens of thousands of exceptions with a place: read
// as one, the database is locked once for all their look-ups.
void name_places(std::vector<FleetException>& exceptions, store::Database& db, const PlaceName& place_name,
                 bool read_only) {
    // The transaction lives until the function returns, so every namer call runs inside one read.
    // When the namer may write, none is opened.
    std::optional<store::ReadTransaction> one_read;
    if (read_only) one_read.emplace(db);
    for (FleetException& e : exceptions)
        if (e.position) e.place = place_name(e.position->lat, e.position->lon);
}

}  // namespace

const char* kind_name(FleetException::Kind kind) {
    switch (kind) {
        case FleetException::Kind::speeding: return "speeding";
        case FleetException::Kind::after_hours: return "after_hours";
        case FleetException::Kind::gap: return "gap";
        case FleetException::Kind::private_limit: return "private_limit";
        case FleetException::Kind::odometer: return "odometer";
    }
    // Reached only for a value outside the listed enumerators.
    return "";
}

FleetReport build_fleet_report(const FleetRequest& request, store::Database& db, const PlaceName& place_name,
                               Progress& progress) {
    FleetReport report;
    report.from = request.from;
    report.to = request.to;
    const store::DriverNames driver_names(db);
    // Falls back to the key text when the key has no name on that date. It is used by
    // vehicle_exceptions for speeding and after-hours drivers.
    const DriverName driver_name = [&](const std::string& key, const CalendarDate& date) {
        return driver_names.on(key, date).value_or(key);
    };

    // These three vectors run parallel to request.cards. They are filled in the first loop and
    // read by index i in the second, so both loops must keep the same card order.
    std::vector<std::vector<store::OdometerReading>> readings;
    std::vector<CalendarDate> first_days;
    std::vector<std::vector<track::DayFileName>> listed;  // each card's folder, listed once
    int files = 0;
    for (const FleetCard& card : request.cards) {
        readings.push_back(store::odometer_readings(db, card.label));
        first_days.push_back(first_day_needed(request.from, request.to, readings.back()));
        listed.push_back(track::list_day_files(card.folder));
        // The day after `to` is passed as the end, with the same listing and first day that
        // card_day_summaries is later given, so the counted steps match the files it goes through.
        files += card_day_count(listed.back(), first_days.back(), plus_days(request.to, 1));
    }
    progress.title(kFleetTitle);
    progress.maximum(files);

    std::map<std::string, DriverFigures> drivers;
    IndexUse use;
    const SummaryOptions summary{request.day_file, request.rules.speeding};
    for (size_t i = 0; i < request.cards.size(); ++i) {
        const FleetCard& card = request.cards[i];
        progress.status(Text(kFleetVehicleText, card.label));
        VehicleRecord vehicle;
        vehicle.label = card.label;
        vehicle.days =
            card_day_summaries(db, card, listed[i], first_days[i], plus_days(request.to, 1), summary, progress, use);
        // Regroupings are applied before the trips are derived, so merged and split trips already
        // count in months, driver months and exceptions.
        report.files_regrouped += apply_regroupings(db, card, vehicle.days, request.day_file);
        vehicle.trips = vehicle_trips(card.label, vehicle.days, request.zone, db, driver_names);
        // The readings vector is moved out because the first pass no longer needs it.
        vehicle.readings = std::move(readings[i]);

        vehicle.months = vehicle_months(vehicle.trips, request.from, request.to);
        add_driver_months(drivers, card.label, vehicle.trips, request.from, request.to);

        std::vector<FleetException> found =
            vehicle_exceptions(vehicle, request.from, request.to, request.zone, request.rules, driver_name);
        report.exceptions.insert(report.exceptions.end(), std::make_move_iterator(found.begin()),
                                 std::make_move_iterator(found.end()));
        // vehicle.months is moved only after vehicle_exceptions has run, since the private_limit
        // check reads those months.
        report.vehicles.push_back({card.label, std::move(vehicle.months)});
    }
    for (auto& [key, driver] : drivers) {
        // Each name is taken as of the period's last date. std::map iteration gives the drivers in
        // key order.
        driver.name = driver_names.on(key, request.to);
        report.drivers.push_back(std::move(driver));
    }
    // Sorted through their positions, so that each exception is moved once.
    std::vector<size_t> order(report.exceptions.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Exceptions without a time compare as -1, so they come first on their date; these are gaps,
    // private limits and odometer exceptions. stable_sort keeps ties in card order, and within a
    // card in the collector's order.
    std::stable_sort(order.begin(), order.end(), [&](size_t i, size_t j) {
        const FleetException& a = report.exceptions[i];
        const FleetException& b = report.exceptions[j];
        if (a.date != b.date) return a.date < b.date;
        return a.time_s.value_or(-1) < b.time_s.value_or(-1);
    });
    std::vector<FleetException> sorted;
    sorted.reserve(order.size());
    for (const size_t i : order) sorted.push_back(std::move(report.exceptions[i]));
    report.exceptions = std::move(sorted);
    // Places are named after sorting, once for the whole report, so the single read transaction
    // covers them all.
    name_places(report.exceptions, db, place_name, request.places_read_only);
    report.files_read = use.files_read;
    report.files_indexed = use.files_indexed;
    report.index_not_saved = use.not_saved;
    return report;
}

}  // namespace tripdesk::fleet
