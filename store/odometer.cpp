#include "store/odometer.h"

#include "store/vehicle_key.h"

namespace tripdesk::store {

std::vector<OdometerReading> odometer_readings(Database& db, std::string_view vehicle) {
    std::vector<OdometerReading> readings;
    Statement s = db.prepare("SELECT date, km FROM odometer_readings WHERE vehicle = ? ORDER BY date");
    s.bind(1, vehicle_key(vehicle));
    while (s.step()) {
        if (const auto date = parse_iso_date(s.text(0))) readings.push_back({*date, s.real(1)});
    }
    return readings;
}

void set_odometer_reading(Database& db, std::string_view vehicle, const OdometerReading& reading) {
    Transaction change(db);
    db.prepare("INSERT INTO odometer_readings (vehicle, date, km) VALUES (?, ?, ?) "
               "ON CONFLICT (vehicle, date) DO UPDATE SET km = excluded.km")
        .bind(1, vehicle_key(vehicle))
        .bind(2, iso_date(reading.date))
        .bind(3, reading.km)
        .run();
    change.commit();
}

}  // namespace tripdesk::store
