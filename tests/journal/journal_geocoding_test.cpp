// The journal's addresses from a local HTTPS geocoder through the cache in
// the database: each place is asked once, later journals ask nothing, and a
// failing service leaves coordinates with its reason.
#include <gtest/gtest.h>

#include "common/c_format.h"
#include "geo/cached_lookup.h"
#include "journal/journal_build.h"
#include "support/journal_fixture.h"
#include "store/store.h"
#include "support/database_lock.h"
#include "support/local_server.h"

namespace tripdesk::journal {
namespace {

using namespace std::chrono;

constexpr CalendarDate kToday{year(2024), month(5), day(1)};

class JournalGeocoding : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server = new testing::LocalGeocoder; }
    static void TearDownTestSuite() { delete server; }
    static testing::LocalGeocoder* server;

    void SetUp() override { testing::make_journal_card(card_); }

    static size_t requests() { return server->requests().size(); }

    // The journal of 15-16 March 2009 with addresses from the server's
    // `mode`, the database in the data folder opened anew each time.
    Journal build(const std::string& mode, const CalendarDate& today = kToday,
                  std::string* cache_skipped = nullptr, int busy_timeout_ms = store::kBusyTimeoutMs) {
        store::Store store = store::Store::open(data_.path(), system_clock::now(), busy_timeout_ms);
        store::GeocodingCache cache(store.db(), 30);
        geo::GeoServiceConfig config;
        config.base_url = server->base_url(mode);
        config.ca_file = server->ca_file();
        NoProgress progress;
        geo::Geocoder geocoder(config, progress);
        geo::CachedLookup addresses(cache, &geocoder, "https://geo.test/xml", today);
        const CataloguePlaces no_catalogue;
        const geo::Gazetteer no_towns;
        PlaceNamer namer(no_catalogue, addresses, no_towns, {.radius_m = 300, .service_key = "K", .pause_ms = 0});
        JournalRequest request;
        request.vehicle = "BA-123AB";
        request.card_folder = card_.path();
        request.card_days = testing::journal_card_days();
        request.from = CalendarDate{year(2009), month(3), day(15)};
        request.to = CalendarDate{year(2009), month(3), day(16)};
        Journal journal = build_journal(request, store.db(), namer, progress);
        if (cache_skipped) *cache_skipped = cache.skipped_writes();
        return journal;
    }

    testing::TempFolder card_;
    testing::TempFolder data_;
};
testing::LocalGeocoder* JournalGeocoding::server = nullptr;

// Another program holds the database's write lock: the addresses are found
// and shown all the same, and only their keeping is skipped.
TEST_F(JournalGeocoding, AnAddressTheCacheCannotKeepIsShownAllTheSame) {
    { store::Store::open(data_.path(), system_clock::now()); }
    const testing::DatabaseLock lock(data_.file(store::kDatabaseFileName), testing::DatabaseLock::Kind::write);
    std::string skipped;
    const Journal j = build("ok", kToday, &skipped, 300);
    ASSERT_EQ(j.trips.size(), 4u);
    EXPECT_EQ(j.coordinates_only.count, 0);
    EXPECT_NE(skipped.find("locked"), std::string::npos) << skipped;
}

TEST_F(JournalGeocoding, EachPlaceIsAskedOnceAndThenComesFromTheCache) {
    const size_t before = requests();
    const Journal first = build("ok");
    // Four distinct positions: the start near the catalogue place, X, Y, Z
    // (X and Y each end one trip and start the next).
    EXPECT_EQ(requests() - before, 4u);
    EXPECT_EQ(first.coordinates_only.count, 0);
    EXPECT_EQ(first.trips[0].to, c_format("Námestie %.6f,%.6f & okolie", testing::kXLat, testing::kXLon));
    EXPECT_EQ(first.trips[1].from, first.trips[0].to);

    const Journal again = build("ok");  // a later run: the database kept the addresses
    EXPECT_EQ(requests() - before, 4u);
    EXPECT_EQ(again.trips[2].to, first.trips[2].to);

    // A month later the entries are too old and are fetched again.
    build("ok", sys_days(kToday) + days(31));
    EXPECT_EQ(requests() - before, 8u);
}

TEST_F(JournalGeocoding, FailingServiceLeavesCoordinatesWithItsReason) {
    const struct {
        const char* mode;
        const char* problem;
    } cases[] = {{"err500", "HTTP 500"}, {"noaddr", "REQUEST_DENIED"}};
    for (const auto& c : cases) {
        const size_t before = requests();
        const Journal j = build(c.mode);
        EXPECT_EQ(j.trips[0].to, "48.30000, 17.30000") << c.mode;
        EXPECT_EQ(j.coordinates_only.count, 6) << c.mode;
        EXPECT_EQ(j.coordinates_only.first_why, CoordinatesOnly::Why::lookup_failed) << c.mode;
        EXPECT_EQ(j.coordinates_only.first_detail, c.problem) << c.mode;
        EXPECT_EQ(requests() - before, 6u) << c.mode;  // nothing kept, so X and Y are asked twice
    }
}

}  // namespace
}  // namespace tripdesk::journal
