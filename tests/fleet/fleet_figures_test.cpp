// Every figure of a small fleet (three vehicles, two months) against the sums
// of its plan: days, trips, kilometres split by the corrected category, time
// driven, top speed, drivers per vehicle and month, and the drivers' months.
#include <gtest/gtest.h>

#include "fleet/fleet_build.h"
#include "store/annotations.h"
#include "store/drivers.h"
#include "store/store.h"
#include "support/fleet_fixture.h"

namespace tripdesk::fleet {
namespace {

using namespace std::chrono;
using testing::PlannedTrip;
using testing::PlannedVehicle;

using testing::kJan;
const std::vector<PlannedVehicle> kFleet = testing::small_fleet();

// Each test builds its own Fleet, so it gets a fresh temporary folder and in-memory store, and
// corrections or categories set in one test never reach another.
struct Fleet {
    testing::TempFolder data;
    store::Store store = store::Store::in_memory();
    std::vector<FleetCard> cards;

    Fleet() {
        for (const PlannedVehicle& v : kFleet) {
            // For each planned vehicle: write its card image files, record it as a card, and enter
            // its planned corrections into the store. The report reads card files and store
            // together, so both must be in place before report() runs.
            const std::string folder = data.folder("_images/" + v.label);
            testing::write_planned_vehicle(v, folder);
            cards.push_back({v.label, folder});
            testing::enter_planned_corrections(store.db(), v);
        }
        // Only the key of kJan gets a name. The driver test below expects every other key to come
        // back with no name.
        store::set_driver_name(store.db(), testing::planned_key_text(kJan), "Ján Novák", CalendarDate{year(2020), month(1), day(1)});
    }

    FleetReport report() {
        FleetRequest request;
        request.cards = cards;
        // 1 March to 30 April 2026 spans exactly two calendar months, which the tests' checks of
        // two months per vehicle and per-month indexes 0 and 1 rely on.
        request.from = CalendarDate{year(2026), month(3), day(1)};
        request.to = CalendarDate{year(2026), month(4), day(30)};
        request.zone = TimeZone::load("Europe/Bratislava");
        // Work hours cover every day from 00:00 to 24:00, so every moment of the period lies
        // inside them.
        request.rules.work_hours = *app::WorkHours::parse("Mon-Sun 00:00-24:00");
        NoProgress progress;
        // The place lookup is a lambda that returns the same name for any coordinates, so the
        // report needs no address service.
        return build_fleet_report(request, store.db(), [](double, double) { return std::string("miesto"); }, progress);
    }
};

TEST(FleetFigures, EachVehicleMonthEqualsTheSumsOfItsPlan) {
    Fleet fleet;
    const FleetReport report = fleet.report();
    // The report is expected to list vehicles in the order of the cards, so report.vehicles[v] is
    // compared with kFleet[v].
    ASSERT_EQ(report.vehicles.size(), kFleet.size());
    for (size_t v = 0; v < kFleet.size(); ++v) {
        const VehicleFigures& figures = report.vehicles[v];
        EXPECT_EQ(figures.label, kFleet[v].label);
        ASSERT_EQ(figures.months.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(figures.label + " " + figures.months[i].month);
            const VehicleMonth& got = figures.months[i];
            // Months are passed as numbers, so i = 0 asks the plan for March (3) and i = 1 for
            // April (4).
            const testing::PlannedMonth want = testing::planned_month(kFleet[v], 3 + i);
            EXPECT_EQ(got.month, i == 0 ? "2026-03" : "2026-04");
            EXPECT_EQ(got.days, want.days);
            EXPECT_EQ(got.trips, want.trips);
            // Kilometres are sums of doubles, so they are compared within 1e-9 rather than
            // exactly.
            EXPECT_NEAR(got.km, want.km, 1e-9);
            EXPECT_NEAR(got.business_km, want.business_km, 1e-9);
            EXPECT_NEAR(got.private_km, want.private_km, 1e-9);
            EXPECT_NEAR(got.commute_km, want.commute_km, 1e-9);
            EXPECT_EQ(got.driving_s, want.driving_s);
            EXPECT_EQ(got.max_speed, want.max_speed);
            // Drivers are compared as sets, so their order and any repeats in the report do not
            // matter.
            EXPECT_EQ(std::set<std::string>(got.drivers.begin(), got.drivers.end()), want.drivers);
        }
    }
}

// A trip the user puts down as the commute between home and work leaves the
// business kilometres for the commute's; the month's total stays.
TEST(FleetFigures, ACommuteTripCountsAsCommuteKm) {
    Fleet fleet;
    // AA-111AA's first trip of 2 March: 120 fixes of 25 m, recorded business.
    const double commute_km = 120 * 250 / 10000.0;
    // The trip is addressed by its day and its number within that day, here 1.
    store::set_trip_category(fleet.store.db(), "AA-111AA", {CalendarDate{year(2026), month(3), day(2)}, 1},
                             store::TripCategory::commute);
    const FleetReport report = fleet.report();
    const VehicleMonth& march = report.vehicles.at(0).months.at(0);
    const testing::PlannedMonth want = testing::planned_month(kFleet[0], 3);
    EXPECT_NEAR(march.commute_km, commute_km, 1e-9);
    // The 3.0 km move from business to commute, while private km and the month's total stay as
    // planned.
    EXPECT_NEAR(march.business_km, want.business_km - commute_km, 1e-9);
    EXPECT_NEAR(march.private_km, want.private_km, 1e-9);
    EXPECT_NEAR(march.km, want.km, 1e-9);
    // Only the March trip changed, so April's commute stays exactly 0.0.
    EXPECT_EQ(report.vehicles.at(0).months.at(1).commute_km, 0.0);
}

TEST(FleetFigures, EachDriverMonthAddsTheTripsOfEveryVehicle) {
    Fleet fleet;
    const FleetReport report = fleet.report();
    // Worked out from the plan: per key and month, across vehicles.
    struct Want {
        double km = 0, business = 0, priv = 0, commute = 0;
        int trips = 0;
        std::set<std::string> vehicles;
    };
    std::map<std::pair<std::string, std::string>, Want> want;
    for (const PlannedVehicle& v : kFleet) {
        // Vehicles without keys add no driver months, so their trips are skipped here.
        if (!v.with_keys) continue;
        for (const PlannedTrip& t : v.trips) {
            Want& w = want[{testing::planned_key_text(t.key), t.month == 3 ? "2026-03" : "2026-04"}];
            const double km = t.records * t.trian / 10000.0;
            w.km += km;
            (t.commute ? w.commute : t.recorded_private != t.corrected_private ? w.priv : w.business) += km;
            ++w.trips;
            w.vehicles.insert(v.label);
        }
    }
    size_t rows = 0;
    for (const DriverFigures& d : report.drivers) {
        EXPECT_EQ(d.name, d.key == testing::planned_key_text(kJan) ? std::optional<std::string>("Ján Novák")
                                                                    : std::nullopt);
        for (const DriverMonth& m : d.months) {
            SCOPED_TRACE(d.key + " " + m.month);
            // Every driver month in the report must be one the plan expects.
            ASSERT_TRUE(want.count({d.key, m.month}));
            const Want& w = want.at({d.key, m.month});
            EXPECT_NEAR(m.km, w.km, 1e-9);
            EXPECT_NEAR(m.business_km, w.business, 1e-9);
            EXPECT_NEAR(m.private_km, w.priv, 1e-9);
            EXPECT_NEAR(m.commute_km, w.commute, 1e-9);
            EXPECT_EQ(m.trips, w.trips);
            EXPECT_EQ(std::set<std::string>(m.vehicles.begin(), m.vehicles.end()), w.vehicles);
            ++rows;
        }
    }
    // Together with the check above, equal counts catch a planned driver month that the report
    // leaves out.
    EXPECT_EQ(rows, want.size());
}

}  // namespace
}  // namespace tripdesk::fleet
