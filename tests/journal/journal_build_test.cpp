// The journal of a period: trips with times, places, drivers, purposes,
// corrections and the odometer, and totals that agree with the trip grid.
#include "journal/journal_build.h"

#include <gtest/gtest.h>

#include "common/c_format.h"
#include "journal/journal_cells.h"
#include "journal/journal_notices.h"
#include "support/journal_fixture.h"
#include "store/annotations.h"
#include "store/drivers.h"
#include "store/odometer.h"
#include "store/store.h"
#include "track/day_analysis.h"

namespace tripdesk::journal {
namespace {

using namespace std::chrono;
using testing::TempFolder;

constexpr CalendarDate kMar15{year(2009), month(3), day(15)};
constexpr CalendarDate kMar16{year(2009), month(3), day(16)};
constexpr CalendarDate kToday{year(2024), month(5), day(1)};
const std::string kService = "https://geo.test/xml";

// A service that names every position it is asked, or fails; it counts.
class FakeService final : public geo::AddressLookup {
public:
    bool fail = false;
    int requests = 0;
    geo::AddressReply lookup(const std::string&, int, double lat, double lon) override {
        ++requests;
        if (fail) return {false, "Google Maps problem !!!", "HTTP 500"};
        return {true, c_format("Ulica %.4f,%.4f", lat, lon), {}};
    }
};

// "Bratislava, Hlavné námestie" at the catalogue place, in the names file's code page.
CataloguePlaces catalogue() {
    std::string names(35, ' ');
    const std::string name = "Bratislava, Hlavn\xe9 n\xe1mestie";
    names[0] = static_cast<char>(name.size());
    names.replace(1, name.size(), name);
    track::PlaceMap map({{track::kFirstPlaceId, static_cast<float>(testing::kPlaceLon),
                          static_cast<float>(testing::kPlaceLat)}});
    return CataloguePlaces(map, track::PlaceNames(names));
}

struct Built {
    Journal journal;
    int requests = 0;
};

class JournalBuild : public ::testing::Test {
protected:
    void SetUp() override { testing::make_journal_card(card_); }

    Built build(geo::AddressLookup* service, CoordinatesOnly::Why no_request = CoordinatesOnly::Why::none,
                double koeficient = 1.0) {
        store::GeocodingCache cache(store_.db(), 30);
        geo::CachedLookup addresses(cache, service, kService, kToday);
        const CataloguePlaces places = catalogue();
        PlaceNamer namer(places, addresses, towns_,
                         {.radius_m = 300.0, .service_key = "K", .pause_ms = 0, .no_request = no_request,
                          .towns_problem = towns_problem_});
        JournalRequest request;
        request.card_folder = card_.path();
        request.card_days = testing::journal_card_days();
        request.from = kMar15;
        request.to = kMar16;
        request.options.day_file.koeficient = koeficient;
        request.options.zone = TimeZone::load("Europe/Bratislava");
        request.vehicle = vehicle;
        NoProgress progress;
        Built b{build_journal(request, store_.db(), namer, progress), addresses.requests()};
        return b;
    }

    TempFolder card_;
    store::Store store_ = store::Store::in_memory();
    std::string vehicle = "BA-123AB";
    geo::Gazetteer towns_;  // none, unless a test gives some
    std::string towns_problem_;
};

TEST_F(JournalBuild, TripsWithTimesPlacesDriversPurposesAndOdometer) {
    store::set_driver_name(store_.db(), "12345678", "Ján Vzorový", kToday);
    store::set_odometer_reading(store_.db(), "BA-123AB", {CalendarDate{year(2009), month(3), day(10)}, 1000.0});
    store::set_trip_purpose(store_.db(), "BA-123AB", {kMar15, 2}, "Porada");
    store::set_trip_purpose(store_.db(), "BA-123AB", {kMar15, 5}, "Servis");
    store::set_trip_private(store_.db(), "BA-123AB", {kMar15, 5}, true);
    store::set_trip_purpose(store_.db(), "OTHER", {kMar15, 7}, "iné auto");
    store::set_trip_private(store_.db(), "OTHER", {kMar15, 7}, false);
    store::GeocodingCache(store_.db(), 30).put(testing::kXLat, testing::kXLon, kService, "Cesta 1, Trnava", kToday);
    FakeService service;

    const Built b = build(&service);
    const Journal& j = b.journal;
    EXPECT_EQ(j.vehicle, "BA-123AB");
    ASSERT_EQ(j.trips.size(), 4u);

    const JournalTrip& t1 = j.trips[0];
    EXPECT_EQ(t1.date, kMar15);
    EXPECT_EQ(t1.record, 2);  // the fix over 250 km/h is not counted
    EXPECT_EQ(t1.start_seconds, 8 * 3600 + 10);  // recorded 07:00:10 UTC, 08:00:10 in Bratislava in March
    EXPECT_EQ(t1.end_seconds, 8 * 3600 + 10 * 60);
    EXPECT_EQ(t1.from, "Bratislava, Hlavné námestie");
    EXPECT_EQ(t1.to, "Cesta 1, Trnava");  // from the cache
    EXPECT_DOUBLE_EQ(t1.km(), 0.6);
    EXPECT_EQ(t1.driver_key, "12345678");
    EXPECT_EQ(t1.driver, "Ján Vzorový");
    EXPECT_EQ(t1.purpose, "Porada");
    EXPECT_FALSE(t1.is_private);
    EXPECT_EQ(t1.max_speed, 90);
    EXPECT_DOUBLE_EQ(*t1.odometer_start, 1005.0);  // the reading plus the 5 km of 10 March
    EXPECT_DOUBLE_EQ(*t1.odometer_end, 1005.6);

    const JournalTrip& t2 = j.trips[1];
    EXPECT_EQ(t2.record, 5);
    EXPECT_EQ(t2.driver_key, "0a0b0c0d");
    EXPECT_EQ(t2.driver, std::nullopt);
    EXPECT_EQ(t2.to, "Ulica 48.4000,17.4000");
    EXPECT_DOUBLE_EQ(t2.km(), 0.1);  // the 15 km jump is left out, as the grid leaves it out
    EXPECT_FALSE(t2.recorded_private);
    EXPECT_TRUE(t2.is_private);  // corrected
    EXPECT_TRUE(t2.corrected());
    EXPECT_EQ(t2.purpose, "Servis");
    EXPECT_EQ(j.totals.unnamed_drivers, 1);  // 0a0b0c0d

    const JournalTrip& t3 = j.trips[2];
    EXPECT_EQ(t3.record, 7);
    EXPECT_TRUE(t3.recorded_private);
    EXPECT_EQ(t3.purpose, "");  // another vehicle's note does not count
    EXPECT_DOUBLE_EQ(*t3.odometer_end, 1006.5);

    const JournalTrip& t4 = j.trips[3];  // no valid fix: no times, no places, still a trip
    EXPECT_EQ(t4.date, kMar16);
    EXPECT_EQ(t4.record, 1);
    EXPECT_EQ(t4.start_seconds, std::nullopt);
    EXPECT_EQ(t4.from, "");
    EXPECT_EQ(t4.driver_key, std::nullopt);  // 20-byte records
    EXPECT_DOUBLE_EQ(*t4.odometer_start, 1006.5);
    EXPECT_DOUBLE_EQ(*t4.odometer_end, 1007.0);

    EXPECT_DOUBLE_EQ(j.totals.total_km, 2.0);
    EXPECT_DOUBLE_EQ(j.totals.private_km, 0.9);  // by the corrected flags
    EXPECT_DOUBLE_EQ(j.totals.business_km, 1.1);
    EXPECT_DOUBLE_EQ(j.totals.business_share_percent, 55.0);
    EXPECT_EQ(j.coordinates_only.count, 0);
    EXPECT_EQ(b.requests, 2);  // Y and Z; Y's second use comes from the cache

    EXPECT_EQ(build(&service).requests, 0);  // everything is cached now
}

TEST_F(JournalBuild, OdometerStartsAtTheReadingsDate) {
    // A reading dated inside the period: earlier trips have none, later ones
    // count from it; a reading on a day after the period changes nothing.
    store::set_odometer_reading(store_.db(), "BA-123AB", {kMar16, 500.0});
    store::set_odometer_reading(store_.db(), "BA-123AB", {CalendarDate{year(2009), month(3), day(17)}, 9.0});
    const Journal j = build(nullptr, CoordinatesOnly::Why::offline).journal;
    ASSERT_EQ(j.trips.size(), 4u);
    EXPECT_EQ(j.trips[0].odometer_start, std::nullopt);
    EXPECT_EQ(j.trips[2].odometer_end, std::nullopt);
    EXPECT_DOUBLE_EQ(*j.trips[3].odometer_start, 500.0);
    EXPECT_DOUBLE_EQ(*j.trips[3].odometer_end, 500.5);
}

// A reading that differs from the running value marks the first trip after
// it; one that agrees with it, or the first reading of all, marks nothing.
TEST_F(JournalBuild, ANewReadingThatChangesTheOdometerIsNotedOnTheNextTrip) {
    store::set_odometer_reading(store_.db(), "BA-123AB", {CalendarDate{year(2009), month(3), day(10)}, 1000.0});
    store::set_odometer_reading(store_.db(), "BA-123AB", {kMar16, 1000.0});
    Journal j = build(nullptr, CoordinatesOnly::Why::offline).journal;
    ASSERT_EQ(j.trips.size(), 4u);
    EXPECT_DOUBLE_EQ(*j.trips[2].odometer_end, 1006.5);
    ASSERT_TRUE(j.trips[3].odometer_set);
    EXPECT_DOUBLE_EQ(j.trips[3].odometer_set->km, 1000.0);
    EXPECT_DOUBLE_EQ(j.trips[3].odometer_set->was, 1006.5);
    EXPECT_DOUBLE_EQ(*j.trips[3].odometer_start, 1000.0);
    for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(j.trips[i].odometer_set) << i;
    EXPECT_EQ(note_cell(j.trips[3], {}), "stav počítadla nastavený na 1000.0 (bolo 1006.5)");
    EXPECT_EQ(note_cell(j.trips[3], {.decimal_separator = ","}), "stav počítadla nastavený na 1000,0 (bolo 1006,5)");

    store::set_odometer_reading(store_.db(), "BA-123AB", {kMar16, 1006.5});  // as it ran: no note
    j = build(nullptr, CoordinatesOnly::Why::offline).journal;
    EXPECT_FALSE(j.trips[3].odometer_set);
}

// The vehicle's entries are found whatever the case and blanks of its label.
TEST_F(JournalBuild, TheLabelIsOneVehicleWhateverItsCase) {
    store::set_trip_purpose(store_.db(), "BA-123AB", {kMar15, 2}, "Porada");
    store::set_odometer_reading(store_.db(), "BA-123AB", {kMar15, 50.0});
    vehicle = " ba-123ab ";
    const Journal j = build(nullptr, CoordinatesOnly::Why::offline).journal;
    EXPECT_EQ(j.trips[0].purpose, "Porada");
    EXPECT_DOUBLE_EQ(*j.trips[0].odometer_start, 50.0);
}

// Unnamed keys show as "vodič KEY" and are counted; a rename holds from its
// date on, so earlier trips keep the name they were driven under.
TEST_F(JournalBuild, DriversByTheNameValidOnTheTripsDate) {
    Journal j = build(nullptr, CoordinatesOnly::Why::offline).journal;
    EXPECT_EQ(driver_cell(j.trips[0]), "vodič 12345678");
    EXPECT_EQ(driver_cell(j.trips[0], "Fahrer %1"), "Fahrer 12345678");
    EXPECT_EQ(driver_cell(j.trips[3]), "");  // no key in 20-byte records
    EXPECT_EQ(j.totals.unnamed_drivers, 2);
    EXPECT_EQ(totals_text(j.totals),
              "Spolu: 2.00 km, služobné: 1.20 km, súkromné: 0.80 km, podiel služobných: 60.0 %, nepomenovaní vodiči: 2");

    store::set_driver_name(store_.db(), "12345678", "Ján", kMar15);    // first name: since always
    store::set_driver_name(store_.db(), "0a0b0c0d", "Eva", kMar15);
    store::set_driver_name(store_.db(), "0a0b0c0d", "Eva Nová", kMar16);  // renamed after the trips
    j = build(nullptr, CoordinatesOnly::Why::offline).journal;
    EXPECT_EQ(j.trips[0].driver, "Ján");
    EXPECT_EQ(j.trips[1].driver, "Eva");
    EXPECT_EQ(j.totals.unnamed_drivers, 0);
    EXPECT_EQ(totals_text(j.totals).find("nepomenovaní"), std::string::npos);
}

TEST_F(JournalBuild, PlacesWithoutNameAreCoordinatesCountedWithTheFirstReason) {
    struct Case {
        const char* what;
        bool service;
        bool fail;
        CoordinatesOnly::Why no_request;
        CoordinatesOnly::Why why;
        std::string detail;
        int requests;
    };
    const Case cases[] = {
        {"offline", false, false, CoordinatesOnly::Why::offline, CoordinatesOnly::Why::offline, "", 0},
        {"no key", false, false, CoordinatesOnly::Why::no_key, CoordinatesOnly::Why::no_key, "", 0},
        // X is asked twice (t1's end, t2's start) and Y twice: failures are not cached.
        {"failing service", true, true, CoordinatesOnly::Why::none, CoordinatesOnly::Why::lookup_failed, "HTTP 500",
         5},
    };
    for (const Case& c : cases) {
        store_ = store::Store::in_memory();
        FakeService service;
        service.fail = c.fail;
        const Built b = build(c.service ? &service : nullptr, c.no_request);
        const Journal& j = b.journal;
        ASSERT_EQ(j.trips.size(), 4u) << c.what;
        EXPECT_EQ(j.trips[0].from, "Bratislava, Hlavné námestie") << c.what;
        EXPECT_EQ(j.trips[0].to, "48.30000, 17.30000") << c.what;
        EXPECT_EQ(j.trips[2].to, "48.50000, 17.50000") << c.what;
        EXPECT_EQ(j.coordinates_only.count, 5) << c.what;  // every trip end but the catalogue place
        EXPECT_EQ(j.coordinates_only.first_why, c.why) << c.what;
        EXPECT_EQ(j.coordinates_only.first_detail, c.detail) << c.what;
        EXPECT_EQ(b.requests, c.requests) << c.what;
        EXPECT_EQ(service.requests, c.requests) << c.what;
    }
}

// After the catalogue, the cache and the service, the gazetteer's nearest
// town names the place; what no town is near stays coordinates.
TEST_F(JournalBuild, TownsNameWhatTheCatalogueCacheAndServiceDoNot) {
    // X is in Vinosady; Y is 8.1 km from Horná Ves; Z is no town's.
    towns_ = geo::Gazetteer({{"Vinosady", 48.31142, 17.29042}, {"Horná Ves", 48.35, 17.32}});
    struct Case {
        const char* what;
        bool service, fail, cached;
        CoordinatesOnly::Why no_request;
        std::string x, y;
        CoordinatesOnly::Why why;
        std::string detail;
    };
    const std::string y_town = "pri obci Horná Ves (8.1 km SV)";
    const Case cases[] = {
        {"offline", false, false, false, CoordinatesOnly::Why::offline, "Vinosady", y_town,
         CoordinatesOnly::Why::offline, ""},
        {"offline, X in the cache", false, false, true, CoordinatesOnly::Why::offline, "Cesta 1, Vinosady", y_town,
         CoordinatesOnly::Why::offline, ""},
        {"the service answers", true, false, false, CoordinatesOnly::Why::none, "Ulica 48.3000,17.3000",
         "Ulica 48.4000,17.4000", CoordinatesOnly::Why::none, ""},
        {"the service fails", true, true, false, CoordinatesOnly::Why::none, "Vinosady", y_town,
         CoordinatesOnly::Why::lookup_failed, "HTTP 500"},
    };
    for (const Case& c : cases) {
        store_ = store::Store::in_memory();
        if (c.cached)
            store::GeocodingCache(store_.db(), 30).put(testing::kXLat, testing::kXLon, kService, "Cesta 1, Vinosady",
                                                       kToday);
        FakeService service;
        service.fail = c.fail;
        const Journal j = build(c.service ? &service : nullptr, c.no_request).journal;
        ASSERT_EQ(j.trips.size(), 4u) << c.what;
        EXPECT_EQ(j.trips[0].from, "Bratislava, Hlavné námestie") << c.what;  // the catalogue first
        EXPECT_EQ(j.trips[0].to, c.x) << c.what;
        EXPECT_EQ(j.trips[1].to, c.y) << c.what;
        EXPECT_EQ(j.trips[2].to, c.service && !c.fail ? "Ulica 48.5000,17.5000" : "48.50000, 17.50000") << c.what;
        EXPECT_EQ(j.coordinates_only.first_why, c.why) << c.what;
        EXPECT_EQ(j.coordinates_only.first_detail, c.detail) << c.what;
    }

    // An index that could not be read: the places no town names say so.
    towns_ = geo::Gazetteer();
    towns_problem_ = "/usr/share/marvek7-tripdesk/populated_places.idx: No such file or directory";
    const Journal j = build(nullptr, CoordinatesOnly::Why::offline).journal;
    EXPECT_EQ(j.trips[0].to, "48.30000, 17.30000");
    EXPECT_EQ(j.coordinates_only.first_why, CoordinatesOnly::Why::no_towns);
    EXPECT_EQ(coordinates_notice(j.coordinates_only),
              "Miesta len so súradnicami: 5 (zoznam obcí sa nedal načítať: "
              "/usr/share/marvek7-tripdesk/populated_places.idx: No such file or directory).");
}

TEST_F(JournalBuild, TotalsAgreeWithTheGridWhateverTheCoefficient) {
    for (const double koeficient : {1.0, 1.05, 0.987654}) {
        const Journal j = build(nullptr, CoordinatesOnly::Why::offline, koeficient).journal;
        double grid_total = 0.0, grid_private = 0.0;
        for (const char* name : {"150309.GPS", "160309.gps"}) {
            const auto day = track::AnalyzeDayFile(card_.file(name), {koeficient, false});
            grid_total += day.Prejd;
            grid_private += day.PrejdSukr;
        }
        EXPECT_EQ(j.totals.total_km, grid_total) << koeficient;
        EXPECT_EQ(j.totals.private_km, grid_private) << koeficient;  // no corrections: the recorded flags
    }
}

}  // namespace
}  // namespace tripdesk::journal
