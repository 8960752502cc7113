/*
 * Keeps odometer readings as `odometer` ledger entries and rebuilds them by replaying a vehicle's
 * entries in id order. readings_by_date is shared by the reader and by set_odometer_reading, which
 * calls it inside its own transaction to find the value being replaced. The same reading therefore
 * decides both what is shown and what a new entry records as its old value.
 */
#include "store/odometer.h"

#include <map>

#include "store/km_text.h"
#include "store/vehicle_key.h"

namespace tripdesk::store {

namespace {

// The vehicle's readings by date, as the entries leave them.
std::map<std::string, double> readings_by_date(Database& db, const std::string& vehicle) {
    std::map<std::string, double> readings;
    // Replayed in id order, so the newest entry for a date decides its reading.
    Statement s = db.prepare("SELECT date, new FROM ledger WHERE vehicle = ? AND field = 'odometer' ORDER BY id");
    s.bind(1, vehicle);
    while (s.step()) {
        // A new value that does not parse as km text removes that date's reading instead of
        // setting one.
        if (const auto km = parse_km_text(s.text(1)))
            readings[s.text(0)] = *km;
        else
            readings.erase(s.text(0));
    }
    return readings;
}

}  // namespace

std::vector<OdometerReading> odometer_readings(Database& db, std::string_view vehicle) {
    std::vector<OdometerReading> readings;
    for (const auto& [date, km] : readings_by_date(db, vehicle_key(vehicle)))
        if (const auto day = parse_iso_date(date)) readings.push_back({*day, km});
    return readings;
}

std::optional<EntryKind> set_odometer_reading(Database& db, std::string_view vehicle, const OdometerReading& reading,
                                              const EditNote& note) {
    const std::string key = vehicle_key(vehicle);
    Transaction change(db);
    const auto readings = readings_by_date(db, key);
    LedgerEntry e;
    e.time = note.author.time;
    e.user = note.author.user;
    e.vehicle = key;
    e.date = iso_date(reading.date);
    e.field = ledger_field::odometer;
    // The old value is left empty when the date has no reading yet.
    if (const auto same_day = readings.find(e.date); same_day != readings.end()) e.old_value = km_text(same_day->second);
    e.new_value = km_text(reading.km);
    // The comparison is on km text, so a value that formats the same as the current one writes
    // nothing and returns none.
    if (e.old_value == e.new_value) return std::nullopt;
    e.reason = note.reason;
    e.kind = edit_kind(e.old_value, true);
    // Checked before appending. A throw leaves the transaction uncommitted, so nothing is written.
    check_reason(e.kind, note);
    LedgerWriter(db).append(e);
    change.commit();
    return e.kind;
}

}  // namespace tripdesk::store
