#include "cli/cli_fleet_json.h"

#include "cli/cli_json.h"
#include "common/c_format.h"

namespace tripdesk::cli {

namespace {

std::string figure_value(const fleet::Figure& f) {
    if (const auto* i = std::get_if<int64_t>(&f.value)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&f.value)) return json_number(*d);
    return json_string(std::get<std::string>(f.value));
}

std::string vehicle_month(const fleet::VehicleMonth& m) {
    return "{\"month\":" + json_string(m.month) + ",\"days\":" + std::to_string(m.days) +
           ",\"trips\":" + std::to_string(m.trips) + ",\"km\":" + json_number(m.km) +
           ",\"business_km\":" + json_number(m.business_km) + ",\"private_km\":" + json_number(m.private_km) +
           ",\"commute_km\":" + json_number(m.commute_km) + ",\"driving_s\":" + std::to_string(m.driving_s) +
           ",\"max_speed\":" + std::to_string(m.max_speed) + ",\"drivers\":" + json_string_array(m.drivers) + "}";
}

std::string driver_month(const fleet::DriverMonth& m) {
    return "{\"month\":" + json_string(m.month) + ",\"km\":" + json_number(m.km) +
           ",\"trips\":" + std::to_string(m.trips) + ",\"vehicles\":" + json_string_array(m.vehicles) +
           ",\"business_km\":" + json_number(m.business_km) + ",\"private_km\":" + json_number(m.private_km) +
           ",\"commute_km\":" + json_number(m.commute_km) + "}";
}

std::string exception(const fleet::FleetException& e) {
    std::string detail;
    for (const fleet::Figure& f : e.detail) detail += (detail.empty() ? "" : ",") + json_string(f.name) + ":" + figure_value(f);
    const std::string time =
        e.time_s ? json_string(c_format("%02d:%02d:%02d", *e.time_s / 3600, *e.time_s / 60 % 60, *e.time_s % 60))
                 : "null";
    return "{\"kind\":" + json_string(fleet::kind_name(e.kind)) + ",\"vehicle\":" + json_string(e.vehicle) +
           ",\"driver\":" + json_string(e.driver) + ",\"date\":" + json_string(iso_date(e.date)) + ",\"time\":" + time +
           ",\"place\":" + json_string(e.place) + ",\"detail\":{" + detail + "}}";
}

template <class T, class Format>
std::string array_of(const std::vector<T>& items, Format format) {
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + format(items[i]);
    return out + "]";
}

}  // namespace

std::string fleet_json(const fleet::FleetReport& report) {
    const std::string vehicles = array_of(report.vehicles, [](const fleet::VehicleFigures& v) {
        return "{\"label\":" + json_string(v.label) + ",\"months\":" + array_of(v.months, vehicle_month) + "}";
    });
    const std::string drivers = array_of(report.drivers, [](const fleet::DriverFigures& d) {
        return "{\"key\":" + json_string(d.key) + ",\"name\":" + (d.name ? json_string(*d.name) : "null") +
               ",\"months\":" + array_of(d.months, driver_month) + "}";
    });
    return "{\"from\":" + json_string(iso_date(report.from)) + ",\"to\":" + json_string(iso_date(report.to)) +
           ",\"vehicles\":" + vehicles + ",\"drivers\":" + drivers +
           ",\"exceptions\":" + array_of(report.exceptions, exception) + "}\n";
}

}  // namespace tripdesk::cli
