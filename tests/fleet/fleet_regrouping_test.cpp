// The fleet overview follows the user's merges and splits the way the
// journal does (tests/support/fleet_regroupings.h over the small fleet):
// each vehicle month's trips and kilometres by kind, and each driver's,
// equal the journal's of that month, on the first report and from the
// index on the second, which reads the regrouped days' files only.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "app/image_info.h"
#include "fleet/fleet_build.h"
#include "journal/journal_setup.h"
#include "settings/settings.h"
#include "settings/work_hours.h"
#include "store/store.h"
#include "support/fleet_fixture.h"
#include "support/fleet_regroupings.h"

namespace tripdesk::fleet {
namespace {

using namespace std::chrono;

class FleetRegrouping : public ::testing::Test {
protected:
    void SetUp() override {
        for (const testing::PlannedVehicle& v : testing::small_fleet()) {
            const std::string folder = images() + v.label + "/";
            std::filesystem::create_directories(folder);
            testing::write_planned_vehicle(v, folder);
            testing::enter_planned_corrections(store_.db(), v);
            request_.cards.push_back({v.label, folder});
        }
        settings_.frm_setexp.JournalTimeZone = "Europe/Bratislava";
        request_.from = kMarch1;
        request_.to = kApril30;
        request_.zone = TimeZone::load("Europe/Bratislava");
        request_.rules.work_hours = *app::WorkHours::parse("Mon-Fri 07:00-18:00");
    }

    std::string images() const { return data_.path() + "_images/"; }

    FleetReport report() {
        NoProgress progress;
        return build_fleet_report(request_, store_.db(), [](double, double) { return std::string("miesto"); },
                                  progress);
    }

    journal::Journal journal_of(const FleetCard& card, const CalendarDate& from, const CalendarDate& to) {
        NoProgress progress;
        return journal::journal_from_settings(settings_, store_, {card.label, card.folder, from, to, true}, progress,
                                              sys_days(kApril30) + days(10));
    }

    static constexpr CalendarDate kMarch1{year(2026), month(3), day(1)};
    static constexpr CalendarDate kMarch31{year(2026), month(3), day(31)};
    static constexpr CalendarDate kApril1{year(2026), month(4), day(1)};
    static constexpr CalendarDate kApril30{year(2026), month(4), day(30)};

    testing::TempFolder data_;
    store::Store store_ = store::Store::open(data_.path(), system_clock::now());
    app::Settings settings_ = app::default_settings("/nonexistent");
    FleetRequest request_;
};

TEST_F(FleetRegrouping, MonthsCountTheJournalsTripsAndOnlyRegroupedDaysAreReadAgain) {
    const FleetReport as_recorded = report();  // fills the index
    testing::enter_small_fleet_regroupings(store_.db(), images());
    for (const bool from_index : {true, false}) {
        SCOPED_TRACE(from_index ? "second report, from the index" : "first report, no index");
        if (!from_index) store_.db().exec("DELETE FROM day_summaries");
        const FleetReport r = report();
        if (from_index) {
            EXPECT_EQ(r.files_read, 0);
            EXPECT_EQ(r.files_regrouped, 2);  // one day of CC-333CC, one of BB-222BB
        }
        // Each vehicle month against the journal of that month.
        std::map<std::pair<std::string, std::string>, int> driver_trips;  // by key and month, from the journals
        for (size_t v = 0; v < request_.cards.size(); ++v) {
            const FleetCard& card = request_.cards[v];
            ASSERT_EQ(r.vehicles[v].months.size(), 2u);
            for (const auto& [m, from, to] : {std::tuple{0, kMarch1, kMarch31}, std::tuple{1, kApril1, kApril30}}) {
                SCOPED_TRACE(card.label + " " + r.vehicles[v].months[static_cast<size_t>(m)].month);
                const VehicleMonth& month = r.vehicles[v].months[static_cast<size_t>(m)];
                const journal::Journal j = journal_of(card, from, to);
                EXPECT_EQ(month.trips, static_cast<int>(j.trips.size()));
                EXPECT_NEAR(month.km, j.totals.total_km, 1e-9);
                EXPECT_NEAR(month.business_km, j.totals.business_km, 1e-9);
                EXPECT_NEAR(month.private_km, j.totals.private_km, 1e-9);
                EXPECT_NEAR(month.commute_km, j.totals.commute_km, 1e-9);
                for (const journal::JournalTrip& t : j.trips)
                    if (t.driver_key) ++driver_trips[{*t.driver_key, month.month}];
            }
        }
        std::map<std::pair<std::string, std::string>, int> reported;
        for (const DriverFigures& d : r.drivers)
            for (const DriverMonth& m : d.months) reported[{d.key, m.month}] = m.trips;
        EXPECT_EQ(reported, driver_trips);
        // The journals themselves regrouped: a trip less for CC-333CC's April, one more for BB-222BB's March.
        EXPECT_EQ(r.vehicles[2].months[1].trips, as_recorded.vehicles[2].months[1].trips - 1);
        EXPECT_EQ(r.vehicles[1].months[0].trips, as_recorded.vehicles[1].months[0].trips + 1);
        EXPECT_LT(r.vehicles[2].months[1].commute_km, as_recorded.vehicles[2].months[1].commute_km);
        EXPECT_NEAR(r.vehicles[2].months[1].km, as_recorded.vehicles[2].months[1].km, 1e-9);
    }
}

}  // namespace
}  // namespace tripdesk::fleet
