/*
 * Serialises a fleet::FleetReport as JSON into one std::string. fleet_json estimates the size,
 * reserves it, and lets FleetJson append the object: the dates, vehicles and drivers with their
 * months, and exceptions with free-form details. Every member appends to the one string held by
 * reference, so the output order is the call order. array and texts put the commas between items,
 * while field writes its own leading comma, so each object starts with a key written directly.
 */
#include "cli/cli_fleet_json.h"

#include <charconv>

#include "cli/cli_json.h"

namespace tripdesk::cli {

namespace {

// Writes the report straight into one text, piece by piece: a year of a large
// fleet has tens of thousands of exceptions, and a text made per value and
// joined would copy each of them several times.
class FleetJson {
public:
    // out_ is a reference, so the string must outlive the writer; in fleet_json the writer is a
    // temporary that ends with its statement.
    explicit FleetJson(std::string& out) : out_(out) {}

    void report(const fleet::FleetReport& r) {
        out_ += "{\"from\":";
        text(iso_date(r.from));
        out_ += ",\"to\":";
        text(iso_date(r.to));
        out_ += ",\"vehicles\":";
        array(r.vehicles, &FleetJson::vehicle);
        out_ += ",\"drivers\":";
        array(r.drivers, &FleetJson::driver);
        out_ += ",\"exceptions\":";
        array(r.exceptions, &FleetJson::exception);
        out_ += "}\n";
    }

private:
    void vehicle(const fleet::VehicleFigures& v) {
        out_ += "{\"label\":";
        text(v.label);
        out_ += ",\"months\":";
        array(v.months, &FleetJson::vehicle_month);
        out_ += '}';
    }

    void vehicle_month(const fleet::VehicleMonth& m) {
        out_ += "{\"month\":";
        text(m.month);
        field("days", m.days);
        field("trips", m.trips);
        field("km", m.km);
        field("business_km", m.business_km);
        field("private_km", m.private_km);
        field("commute_km", m.commute_km);
        field("driving_s", m.driving_s);
        field("max_speed", m.max_speed);
        out_ += ",\"drivers\":";
        texts(m.drivers);
        out_ += '}';
    }

    void driver(const fleet::DriverFigures& d) {
        out_ += "{\"key\":";
        text(d.key);
        out_ += ",\"name\":";
        // A driver without a known name gets a JSON null rather than an empty text.
        if (d.name)
            text(*d.name);
        else
            out_ += "null";
        out_ += ",\"months\":";
        array(d.months, &FleetJson::driver_month);
        out_ += '}';
    }

    void driver_month(const fleet::DriverMonth& m) {
        out_ += "{\"month\":";
        text(m.month);
        field("km", m.km);
        field("trips", m.trips);
        out_ += ",\"vehicles\":";
        texts(m.vehicles);
        // field adds the comma after the vehicles array itself.
        field("business_km", m.business_km);
        field("private_km", m.private_km);
        field("commute_km", m.commute_km);
        out_ += '}';
    }

    void exception(const fleet::FleetException& e) {
        out_ += "{\"kind\":";
        text(fleet::kind_name(e.kind));
        out_ += ",\"vehicle\":";
        text(e.vehicle);
        out_ += ",\"driver\":";
        text(e.driver);
        out_ += ",\"date\":";
        text(iso_date(e.date));
        out_ += ",\"time\":";
        // Without a time the value is null; with one it is a quoted clock, such as "07:05:09".
        if (e.time_s)
            clock(*e.time_s);
        else
            out_ += "null";
        out_ += ",\"place\":";
        text(e.place);
        out_ += ",\"detail\":{";
        // The details become one object keyed by the figures' names, in the vector's order.
        for (size_t i = 0; i < e.detail.size(); ++i) {
            if (i) out_ += ',';
            const fleet::Figure& f = e.detail[i];
            text(f.name);
            out_ += ':';
            // Each figure is an integer, a double or a text; integers are written through
            // to_chars, doubles through append_json_number.
            if (const auto* whole = std::get_if<int64_t>(&f.value))
                number(*whole);
            else if (const auto* d = std::get_if<double>(&f.value))
                append_json_number(out_, *d);
            else
                text(std::get<std::string>(f.value));
        }
        out_ += "}}";
    }

    template <class T>
    void array(const std::vector<T>& items, void (FleetJson::*item)(const T&)) {
        out_ += '[';
        for (size_t i = 0; i < items.size(); ++i) {
            if (i) out_ += ',';
            (this->*item)(items[i]);
        }
        out_ += ']';
    }

    void texts(const std::vector<std::string>& items) {
        out_ += '[';
        for (size_t i = 0; i < items.size(); ++i) {
            if (i) out_ += ',';
            text(items[i]);
        }
        out_ += ']';
    }

    void text(std::string_view t) { append_json_string(out_, t); }

    void number(int64_t value) {
        char buf[24];
        // Twenty-four bytes hold any int64_t in decimal (19 digits and a sign); to_chars returns
        // the end of what it wrote.
        out_.append(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
    }

    // ,"name":value
    template <class Number>
    void field(const char* name, Number value) {
        out_ += ",\"";
        out_ += name;
        out_ += "\":";
        // Chosen at compile time: floating-point types go to append_json_number, integer types to
        // number, which takes an int64_t.
        if constexpr (std::is_floating_point_v<Number>)
            append_json_number(out_, value);
        else
            number(value);
    }

    // "HH:MM:SS" of seconds since midnight (below 100 hours).
    void clock(int seconds) {
        // For example, 3725 s gives h 1, m 2 and s 5, written "01:02:05" digit by digit.
        const int h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
        const char text[] = {'"', digit(h / 10), digit(h % 10), ':', digit(m / 10), digit(m % 10),
                             ':', digit(s / 10), digit(s % 10), '"'};
        out_.append(text, sizeof text);
    }
    static char digit(int d) { return static_cast<char>('0' + d); }

    std::string& out_;
};

}  // namespace

std::string fleet_json(const fleet::FleetReport& report) {
    std::string out;
    // About 220 bytes an exception and 200 a month of a vehicle or driver.
    size_t months = 0;
    for (const auto& v : report.vehicles) months += v.months.size();
    for (const auto& d : report.drivers) months += d.months.size();
    // Reserving the estimate avoids repeated reallocation as the text grows; 1024 bytes cover the
    // dates and brackets, and 240 an exception leaves room above the 220 estimate.
    out.reserve(1024 + 200 * months + 240 * report.exceptions.size());
    FleetJson(out).report(report);
    return out;
}

}  // namespace tripdesk::cli
