#include "fleet/fleet_tables.h"

#include "common/c_format.h"

namespace tripdesk::fleet {

namespace {

using Kind = FleetException::Kind;

FleetCell text(std::string t) { return {std::move(t), std::nullopt, 0}; }
FleetCell number(double value, int decimals) { return {c_format("%.*f", decimals, value), value, decimals}; }
FleetCell whole(int64_t value) { return number(static_cast<double>(value), 0); }

std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : ", ") + item;
    return out;
}

std::string date_text(const CalendarDate& d) {
    return c_format("%02u.%02u.%04d", static_cast<unsigned>(d.day()), static_cast<unsigned>(d.month()),
                    static_cast<int>(d.year()));
}

std::string iso_to_text(const std::string& iso) {
    const auto d = parse_iso_date(iso);
    return d ? date_text(*d) : iso;
}

std::string clock_text(int64_t seconds) {
    return c_format("%02d:%02d", static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60));
}

std::string driving_text(int64_t seconds) {
    return c_format("%lld:%02d", static_cast<long long>(seconds / 3600), static_cast<int>(seconds / 60 % 60));
}

const Figure* find(const FleetException& e, const char* name) {
    for (const Figure& f : e.detail)
        if (f.name == name) return &f;
    return nullptr;
}
int64_t whole_of(const FleetException& e, const char* name) {
    const Figure* f = find(e, name);
    return f && std::holds_alternative<int64_t>(f->value) ? std::get<int64_t>(f->value) : 0;
}
double number_of(const FleetException& e, const char* name) {
    const Figure* f = find(e, name);
    if (!f) return 0.0;
    if (const auto* d = std::get_if<double>(&f->value)) return *d;
    if (const auto* i = std::get_if<int64_t>(&f->value)) return static_cast<double>(*i);
    return 0.0;
}
std::string text_of(const FleetException& e, const char* name) {
    const Figure* f = find(e, name);
    return f && std::holds_alternative<std::string>(f->value) ? std::get<std::string>(f->value) : std::string();
}

}  // namespace

std::string exception_kind_text(Kind kind) {
    switch (kind) {
        case Kind::speeding: return "Prekročenie rýchlosti";
        case Kind::after_hours: return "Mimo pracovného času";
        case Kind::gap: return "Chýbajúce záznamy";
        case Kind::private_limit: return "Súkromné km nad limit";
        case Kind::odometer: return "Tachometer";
    }
    return "";
}

std::string exception_text(const FleetException& e) {
    switch (e.kind) {
        case Kind::speeding:
            return c_format("%lld s nad %lld km/h, najviac %lld km/h", static_cast<long long>(whole_of(e, "duration_s")),
                            static_cast<long long>(whole_of(e, "limit_kmh")),
                            static_cast<long long>(whole_of(e, "max_speed")));
        case Kind::after_hours: {
            std::string t = c_format("jazda od záznamu %lld, %.2f km", static_cast<long long>(whole_of(e, "record")),
                                     number_of(e, "km"));
            if (find(e, "end_time_s"))
                t += ", príchod " + iso_to_text(text_of(e, "end_date")) + " " + clock_text(whole_of(e, "end_time_s"));
            return t;
        }
        case Kind::gap:
            if (text_of(e, "reason") == "no_trip")
                return c_format("súbor %s: %lld záznamov, žiadna jazda", text_of(e, "file").c_str(),
                                static_cast<long long>(whole_of(e, "records")));
            return c_format("%lld dní bez záznamov (%s - %s)", static_cast<long long>(whole_of(e, "days")),
                            iso_to_text(text_of(e, "from")).c_str(), iso_to_text(text_of(e, "to")).c_str());
        case Kind::private_limit:
            return c_format("súkromné km v mesiaci %s: %.2f km (limit %lld km)", text_of(e, "month").c_str(),
                            number_of(e, "private_km"), static_cast<long long>(whole_of(e, "limit_km")));
        case Kind::odometer:
            return c_format("stav %.1f km, od %s (%.1f km) tachometer %.2f km, GPS %.2f km", number_of(e, "reading_km"),
                            iso_to_text(text_of(e, "previous_date")).c_str(), number_of(e, "previous_km"),
                            number_of(e, "odometer_km"), number_of(e, "gps_km"));
    }
    return "";
}

std::string fleet_title(const FleetReport& report) {
    return "Vozový park " + date_text(report.from) + " - " + date_text(report.to);
}

std::vector<FleetTable> fleet_tables(const FleetReport& report) {
    FleetTable vehicles{"Vozidlá",
                        {"Vozidlo", "Mesiac", "Dni", "Jazdy", "km", "Služobné km", "Súkromné km", "Dochádzka km",
                         "Čas jazdy", "Max. rýchlosť", "Vodiči"},
                        {12, 9, 6, 7, 11, 12, 12, 12, 10, 12, 30},
                        {}};
    for (const VehicleFigures& v : report.vehicles)
        for (const VehicleMonth& m : v.months)
            vehicles.rows.push_back({text(v.label), text(m.month), whole(m.days), whole(m.trips), number(m.km, 2),
                                     number(m.business_km, 2), number(m.private_km, 2), number(m.commute_km, 2),
                                     text(driving_text(m.driving_s)), whole(m.max_speed), text(joined(m.drivers))});

    FleetTable drivers{"Vodiči",
                       {"Kľúč", "Meno", "Mesiac", "km", "Jazdy", "Vozidlá", "Služobné km", "Súkromné km"},
                       {10, 22, 9, 11, 7, 24, 12, 12},
                       {}};
    for (const DriverFigures& d : report.drivers)
        for (const DriverMonth& m : d.months)
            drivers.rows.push_back({text(d.key), text(d.name.value_or("")), text(m.month), number(m.km, 2),
                                    whole(m.trips), text(joined(m.vehicles)), number(m.business_km, 2),
                                    number(m.private_km, 2)});

    FleetTable exceptions{"Výnimky",
                          {"Druh", "Vozidlo", "Vodič", "Dátum", "Čas", "Miesto", "Popis"},
                          {20, 12, 18, 11, 6, 30, 50},
                          {}};
    for (const FleetException& e : report.exceptions)
        exceptions.rows.push_back({text(exception_kind_text(e.kind)), text(e.vehicle), text(e.driver),
                                   text(date_text(e.date)), text(e.time_s ? clock_text(*e.time_s) : ""),
                                   text(e.place), text(exception_text(e))});
    return {vehicles, drivers, exceptions};
}

}  // namespace tripdesk::fleet
