/*
 * Turns a FleetReport into the three tables of cells that the PDF, the spreadsheet and the window
 * share. Text cells carry no number. Number cells keep their value and decimals next to the
 * printed text, so the PDF prints the text while the spreadsheet writes the value. Exception
 * descriptions are built from the exception's figures, looked up by name; a figure that is missing
 * or of another type reads as 0 or as an empty text.
 */
#include "fleet/fleet_tables.h"

#include "common/c_format.h"

namespace tripdesk::fleet {

namespace {

using Kind = FleetException::Kind;

FleetCell text(std::string t) { return {Text::plain(std::move(t)), std::nullopt, 0}; }
FleetCell text(Text t) { return {std::move(t), std::nullopt, 0}; }
// The printed text and the kept value come from the same number: number(12.5, 2) gives the text
// "12.50", the value 12.5 and 2 decimals.
FleetCell number(double value, int decimals) { return {Text::plain(c_format("%.*f", decimals, value)), value, decimals}; }
// Whole numbers are number cells with 0 decimals, so the spreadsheet gives them an integer format.
FleetCell whole(int64_t value) { return number(static_cast<double>(value), 0); }

std::string joined(const std::vector<std::string>& items) {
    std::string out;
    // The separator is added only once out has text: {"a", "b"} gives "a, b", and an empty list
    // gives an empty string.
    for (const std::string& item : items) out += (out.empty() ? "" : ", ") + item;
    return out;
}

// Dates print as day.month.year with zero padding, for example "05.03.2026".
std::string date_text(const CalendarDate& d) {
    return c_format("%02u.%02u.%04d", static_cast<unsigned>(d.day()), static_cast<unsigned>(d.month()),
                    static_cast<int>(d.year()));
}

// A text that does not parse as an ISO date is returned unchanged, so an empty or odd date still
// shows as given.
std::string iso_to_text(const std::string& iso) {
    const auto d = parse_iso_date(iso);
    return d ? date_text(*d) : iso;
}

// Seconds since midnight become hours and minutes, with seconds dropped: 27000 s gives "07:30".
std::string clock_text(int64_t seconds) {
    return c_format("%02d:%02d", static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60));
}

// Hours are not bounded, so a month's driving can pass 24 h: 90061 s gives 25 h and 1501 % 60 = 1
// min, "25:01".
std::string driving_text(int64_t seconds) {
    return c_format("%lld:%02d", static_cast<long long>(seconds / 3600), static_cast<int>(seconds / 60 % 60));
}

// Returns the first figure with the name, or null when none has it.
const Figure* find(const FleetException& e, const char* name) {
    for (const Figure& f : e.detail)
        if (f.name == name) return &f;
    return nullptr;
}
int64_t whole_of(const FleetException& e, const char* name) {
    const Figure* f = find(e, name);
    // Only an int64_t figure counts; a double figure of that name reads as 0.
    return f && std::holds_alternative<int64_t>(f->value) ? std::get<int64_t>(f->value) : 0;
}
// Accepts a double or a whole number, and reads a text figure or a missing figure as 0.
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

// Each kind has its own text. The final return covers values outside the enum.
const TextId& exception_kind_text(Kind kind) {
    switch (kind) {
        case Kind::speeding: return kSpeedingKind;
        case Kind::after_hours: return kAfterHoursKind;
        case Kind::gap: return kGapKind;
        case Kind::private_limit: return kPrivateLimitKind;
        case Kind::odometer: return kOdometerKind;
    }
    return kGapKind;
}

Text exception_text(const FleetException& e) {
    const auto whole_text = [&](const char* name) { return std::to_string(whole_of(e, name)); };
    const auto km_text = [&](const char* name, int decimals) { return c_format("%.*f", decimals, number_of(e, name)); };
    switch (e.kind) {
        case Kind::speeding:
            return Text(kSpeedingDetail, whole_text("duration_s"), whole_text("limit_kmh"), whole_text("max_speed"));
        case Kind::after_hours: {
            Text departure(kAfterHoursDetail, whole_text("record"), km_text("km", 2));
            // Without an end_time_s figure, the description is the departure part alone. With one,
            // the departure Text is nested as the first argument of the arrival text.
            if (!find(e, "end_time_s")) return departure;
            return Text(kArrivalDetail, std::move(departure), iso_to_text(text_of(e, "end_date")),
                        clock_text(whole_of(e, "end_time_s")));
        }
        case Kind::gap:
            // A gap with reason "no_trip" describes a day file that has records but no trip. Any
            // other reason describes a run of days without day files.
            if (text_of(e, "reason") == "no_trip") return Text(kNoTripDetail, text_of(e, "file"), whole_text("records"));
            return Text(kNoDayFilesDetail, whole_text("days"), iso_to_text(text_of(e, "from")),
                        iso_to_text(text_of(e, "to")));
        case Kind::private_limit:
            return Text(kPrivateLimitDetail, text_of(e, "month"), km_text("private_km", 2), whole_text("limit_km"));
        case Kind::odometer:
            return Text(kOdometerDetail, km_text("reading_km", 1), iso_to_text(text_of(e, "previous_date")),
                        km_text("previous_km", 1), km_text("odometer_km", 2), km_text("gps_km", 2));
    }
    // Reached only for a kind outside the enum.
    return Text::plain("");
}

Text fleet_title(const FleetReport& report) {
    return Text(kFleetReportTitle, date_text(report.from), date_text(report.to));
}

std::vector<FleetTable> fleet_tables(const FleetReport& report) {
    // Headings and widths go in the same column order, and rows follow that order. The drivers'
    // column takes 30 of the 133 width units.
    FleetTable vehicles{&kVehiclesTitle,
                        {&kVehicleHeading, &kMonthHeading, &kDaysHeading, &kTripsHeading, &kKmHeading, &kBusinessKmHeading,
                         &kPrivateKmHeading, &kCommuteKmHeading, &kDrivingHeading, &kMaxSpeedHeading, &kDriversTitle},
                        {12, 9, 6, 7, 11, 12, 12, 12, 10, 12, 30},
                        {}};
    // There is one row per vehicle and month, with the vehicle's label repeated on each row.
    for (const VehicleFigures& v : report.vehicles)
        for (const VehicleMonth& m : v.months)
            vehicles.rows.push_back({text(v.label), text(m.month), whole(m.days), whole(m.trips), number(m.km, 2),
                                     number(m.business_km, 2), number(m.private_km, 2), number(m.commute_km, 2),
                                     text(driving_text(m.driving_s)), whole(m.max_speed), text(joined(m.drivers))});

    // The vehicles' list last, as the drivers' list of the vehicles' table:
    // the one column of a varying length takes the room that is left.
    FleetTable drivers{&kDriversTitle,
                       {&kKeyHeading, &kNameHeading, &kMonthHeading, &kKmHeading, &kTripsHeading, &kBusinessKmHeading,
                        &kPrivateKmHeading, &kCommuteKmHeading, &kVehiclesTitle},
                       {10, 22, 9, 11, 7, 12, 12, 12, 24},
                       {}};
    // A driver without a name gets an empty name cell, and rows exist only for months with trips.
    for (const DriverFigures& d : report.drivers)
        for (const DriverMonth& m : d.months)
            drivers.rows.push_back({text(d.key), text(d.name.value_or("")), text(m.month), number(m.km, 2),
                                    whole(m.trips), number(m.business_km, 2), number(m.private_km, 2),
                                    number(m.commute_km, 2), text(joined(m.vehicles))});

    FleetTable exceptions{&kExceptionsTitle,
                          {&kKindHeading, &kVehicleHeading, &kDriverHeading, &kDateHeading, &kTimeHeading, &kPlaceHeading,
                           &kDescriptionHeading},
                          {20, 12, 18, 11, 6, 30, 50},
                          {}};
    // The time cell is empty when the exception has no time.
    for (const FleetException& e : report.exceptions)
        exceptions.rows.push_back({text(Text(exception_kind_text(e.kind))), text(e.vehicle), text(e.driver),
                                   text(date_text(e.date)), text(e.time_s ? clock_text(*e.time_s) : ""),
                                   text(e.place), text(exception_text(e))});
    // This order of vehicles, drivers and exceptions is the PDF's section order and the
    // spreadsheet's sheet order.
    return {vehicles, drivers, exceptions};
}

}  // namespace tripdesk::fleet
