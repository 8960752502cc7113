// The exceptions: a speeding spell of exactly the shortest length counts and
// one a second shorter does not; use outside working hours in local time
// across the change to summer time, also for a night shift; private trips
// (recorded or corrected) are no exception; gaps and days without a
// departure; the private limit; an odometer reading off the GPS kilometres.
#include <gtest/gtest.h>

#include "fleet/fleet_build.h"
#include "store/annotations.h"
#include "store/odometer.h"
#include "store/store.h"
#include "support/temp_folder.h"
#include "track/day_file_writer.h"

namespace tripdesk::fleet {
namespace {

using namespace std::chrono;
using testing::TempFolder;
using Kind = FleetException::Kind;

constexpr uint32_t kKey = 0x44332211;

CalendarDate date(int y, int m, int d) { return CalendarDate{year(y), month(m), day(d)}; }

struct Card {
    TempFolder folder;
    store::Store store = store::Store::in_memory();
    std::map<std::string, track::DayFileWriter> files;

    // A fix at a UTC date and time.
    void add(int y, int m, int d, int seconds, int speed, bool new_trip = false, bool priv = false, int trian = 1000) {
        char name[16];
        std::snprintf(name, sizeof name, "%02d%02d%02d.GPS", d, m, y % 100);
        auto [it, added] = files.try_emplace(name, track::kMarkerWithKey);
        it->second.add(track::fix(d, m, y)
                           .time(seconds / 3600, seconds / 60 % 60, seconds % 60)
                           .speed(speed)
                           .trian(trian)
                           .lat(48.2f)
                           .lon(17.3f)
                           .new_trip(new_trip)
                           .priv(priv),
                       kKey);
    }
    // A trip of two fixes, `minutes` apart.
    void trip(int y, int m, int d, int h, int min, int minutes, bool priv = false) {
        add(y, m, d, h * 3600 + min * 60, 50, true, priv);
        add(y, m, d, h * 3600 + (min + minutes) * 60, 50, false, priv);
    }

    FleetReport report(const CalendarDate& from, const CalendarDate& to, const std::string& hours = "Mon-Fri 07:00-18:00",
                       int private_limit = 0) {
        for (const auto& [name, writer] : files) writer.save(folder.file(name));
        FleetRequest request;
        request.cards = {{"ZA-555BB", folder.path()}};
        request.from = from;
        request.to = to;
        request.zone = TimeZone::load("Europe/Bratislava");
        request.rules.work_hours = *app::WorkHours::parse(hours);
        request.rules.private_limit_km = private_limit;
        NoProgress progress;
        return build_fleet_report(request, store.db(), [](double lat, double lon) {
            return std::to_string(static_cast<int>(lat)) + "/" + std::to_string(static_cast<int>(lon));
        }, progress);
    }
};

std::vector<FleetException> of_kind(const FleetReport& r, Kind kind) {
    std::vector<FleetException> found;
    for (const FleetException& e : r.exceptions)
        if (e.kind == kind) found.push_back(e);
    return found;
}

const Figure& figure(const FleetException& e, const std::string& name) {
    for (const Figure& f : e.detail)
        if (f.name == name) return f;
    throw std::runtime_error("no figure " + name);
}
int64_t whole(const FleetException& e, const std::string& name) { return std::get<int64_t>(figure(e, name).value); }
double number(const FleetException& e, const std::string& name) { return std::get<double>(figure(e, name).value); }
std::string text(const FleetException& e, const std::string& name) { return std::get<std::string>(figure(e, name).value); }

TEST(FleetSpeeding, ASpellCountsFromTheShortestLengthOn) {
    struct Case {
        const char* what;
        int above_s;  // from the first fix above the limit to the first one back at or below it
        int top;
        bool ends_in_day;
        bool found;
    };
    const Case cases[] = {
        {"exactly the shortest spell", 60, 150, true, true},
        {"a second shorter", 59, 150, true, false},
        {"running to the day's end: to its last fix", 60, 140, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Card card;
        const int t0 = 10 * 3600;  // 10:00 UTC, 12:00 in Bratislava in June
        card.add(2026, 6, 10, t0 - 10, 120, true);
        card.add(2026, 6, 10, t0, 131);
        card.add(2026, 6, 10, t0 + c.above_s / 2, c.top);
        card.add(2026, 6, 10, t0 + c.above_s, c.ends_in_day ? 130 : 135);
        if (!c.ends_in_day) card.add(2026, 6, 10, t0 + c.above_s, 135);
        const auto spells = of_kind(card.report(date(2026, 6, 1), date(2026, 6, 30)), Kind::speeding);
        ASSERT_EQ(spells.size(), c.found ? 1u : 0u);
        if (!c.found) continue;
        EXPECT_EQ(spells[0].date, date(2026, 6, 10));
        EXPECT_EQ(spells[0].time_s, 12 * 3600);
        EXPECT_EQ(spells[0].driver, "11223344");
        EXPECT_EQ(spells[0].place, "48/17");
        EXPECT_EQ(whole(spells[0], "duration_s"), 60);
        EXPECT_EQ(whole(spells[0], "max_speed"), c.top);
    }
}

TEST(FleetAfterHours, LocalTimeDecidesAcrossTheChangeToSummerTime) {
    struct Case {
        const char* what;
        const char* hours;
        int d, h, min;  // UTC departure in March 2026; the change is on Sunday 29th at 01:00 UTC
        int minutes;
        bool after_hours;
    };
    const Case cases[] = {
        {"Friday 06:30 winter time", "Mon-Fri 07:00-18:00", 27, 5, 30, 20, true},
        {"Friday 17:30 winter time", "Mon-Fri 07:00-18:00", 27, 16, 30, 20, false},
        {"Monday 07:30 summer time", "Mon-Fri 07:00-18:00", 30, 5, 30, 20, false},
        {"Monday arriving 18:10 summer time", "Mon-Fri 07:00-18:00", 30, 15, 50, 20, true},
        // A night shift from Saturday 22:00 to Sunday 06:00, over the change night.
        {"change night 01:30 winter time", "Sat 22:00-06:00", 29, 0, 30, 60, false},
        {"change night 06:30 summer time", "Sat 22:00-06:00", 29, 4, 30, 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Card card;
        card.trip(2026, 3, c.d, c.h, c.min, c.minutes);
        const auto found = of_kind(card.report(date(2026, 3, 1), date(2026, 3, 31), c.hours), Kind::after_hours);
        ASSERT_EQ(found.size(), c.after_hours ? 1u : 0u);
    }
    // The change night's trip departs at 01:30 and arrives at 03:30 local time.
    Card card;
    card.trip(2026, 3, 29, 0, 30, 60);
    const auto found = of_kind(card.report(date(2026, 3, 1), date(2026, 3, 31)), Kind::after_hours);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].time_s, 3600 + 30 * 60);
    EXPECT_EQ(whole(found[0], "end_time_s"), 3 * 3600 + 30 * 60);
}

TEST(FleetAfterHours, APrivateTripIsNoExceptionByTheFlagTheUserLeftOrGave) {
    struct Case {
        const char* what;
        bool recorded_private;
        std::optional<bool> corrected;
        bool exception;
    };
    const Case cases[] = {
        {"recorded private", true, std::nullopt, false},
        {"recorded business", false, std::nullopt, true},
        {"business corrected to private", false, true, false},
        {"private corrected to business", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Card card;
        card.trip(2026, 5, 6, 19, 0, 30, c.recorded_private);  // Wednesday 21:00 local
        if (c.corrected) store::set_trip_private(card.store.db(), "ZA-555BB", {date(2026, 5, 6), 1}, c.corrected);
        EXPECT_EQ(of_kind(card.report(date(2026, 5, 1), date(2026, 5, 31)), Kind::after_hours).size(),
                  c.exception ? 1u : 0u);
    }
}

TEST(FleetGaps, DaysWithoutADepartureAndLongStretchesWithoutDayFiles) {
    Card card;
    card.trip(2026, 3, 2, 8, 0, 30);
    card.trip(2026, 3, 17, 8, 0, 30);  // 14 days without a file before it: no gap
    card.trip(2026, 4, 2, 8, 0, 30);   // 15 days without a file before it: a gap
    card.add(2026, 4, 3, 8 * 3600, 251);  // records, none a valid fix: no departure
    const auto gaps = of_kind(card.report(date(2026, 3, 1), date(2026, 4, 30)), Kind::gap);
    ASSERT_EQ(gaps.size(), 2u);
    EXPECT_EQ(gaps[0].date, date(2026, 3, 18));
    EXPECT_EQ(text(gaps[0], "reason"), "no_day_files");
    EXPECT_EQ(whole(gaps[0], "days"), 15);
    EXPECT_EQ(text(gaps[0], "to"), "2026-04-01");
    EXPECT_EQ(gaps[1].date, date(2026, 4, 3));
    EXPECT_EQ(text(gaps[1], "reason"), "no_trip");
    EXPECT_EQ(whole(gaps[1], "records"), 1);
}

TEST(FleetLimits, PrivateKilometresAboveTheLimitAndAnOdometerOffTheGps) {
    Card card;
    // 600 private km in May (60 steps of 10 km less a metre), 100 business km in June.
    for (int i = 0; i < 60; ++i) card.add(2026, 5, 5, 8 * 3600 + 60 * i, 90, i == 0, true, 99990);
    for (int i = 0; i < 10; ++i) card.add(2026, 6, 3, 8 * 3600 + 60 * i, 90, i == 0, false, 99990);
    store::set_odometer_reading(card.store.db(), "ZA-555BB", {date(2026, 4, 30), 10000.0});
    store::set_odometer_reading(card.store.db(), "ZA-555BB", {date(2026, 6, 1), 10614.94});  // 15 km (2.5 %) off
    store::set_odometer_reading(card.store.db(), "ZA-555BB", {date(2026, 6, 30), 10715.92});  // 0.99 km (1 %) off
    for (int limit : {0, 600, 599}) {
        SCOPED_TRACE(limit);
        const FleetReport r = card.report(date(2026, 5, 1), date(2026, 6, 30), "Mon-Sun 00:00-24:00", limit);
        const auto over = of_kind(r, Kind::private_limit);
        ASSERT_EQ(over.size(), limit == 599 ? 1u : 0u);
        if (!over.empty()) {
            EXPECT_EQ(over[0].date, date(2026, 5, 1));
            EXPECT_NEAR(number(over[0], "private_km"), 599.94, 1e-9);
        }
        const auto odometer = of_kind(r, Kind::odometer);
        ASSERT_EQ(odometer.size(), 1u);
        EXPECT_EQ(odometer[0].date, date(2026, 6, 1));
        EXPECT_NEAR(number(odometer[0], "gps_km"), 599.94, 1e-9);
        EXPECT_NEAR(number(odometer[0], "odometer_km"), 614.94, 1e-9);
    }
}

}  // namespace
}  // namespace tripdesk::fleet
