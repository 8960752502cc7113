// Address lookups against a local HTTPS server with its own certificate.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "export/stops/stop_list.h"
#include "geo/cached_lookup.h"
#include "geo/configured_lookup.h"
#include "geo/geocoder.h"
#include "geo/guarded_lookup.h"
#include "store/store.h"
#include "support/files.h"
#include "support/local_server.h"
#include "support/recording_progress.h"
#include "support/temp_folder.h"
#include "track/day_file_writer.h"

namespace tripdesk::geo {
namespace {

using tripdesk::testing::read_file;
using tripdesk::testing::RecordingProgress;
using tripdesk::testing::LocalGeocoder;
using tripdesk::testing::TempFolder;

// Coordinates are formatted to six decimals with rounding (48.1234567 gives 48.123457). Letters,
// digits and "-_.~" in the key pass unescaped.
TEST(GeocoderUrl, SixDecimalsAndAnEncodedKey) {
    EXPECT_EQ(request_url("https://h/x", "AIzaSy-_.~09", 48.1234567, -17.5),
              "https://h/x?latlng=48.123457,-17.500000&key=AIzaSy-_.~09");
    // Other key bytes are percent-encoded: space becomes %20, & becomes %26, = becomes %3D, /
    // becomes %2F, and é becomes its two UTF-8 bytes %C3%A9.
    EXPECT_EQ(request_url("https://h/x", "a b&c=d/é", 0, 0), "https://h/x?latlng=0.000000,0.000000&key=a%20b%26c%3Dd%2F%C3%A9");
    // A base that already has a query gets "&" instead of "?", and an empty key still ends in
    // "key=".
    EXPECT_EQ(request_url("https://h/x?lang=sk", "", 1, 2), "https://h/x?lang=sk&latlng=1.000000,2.000000&key=");
}

TEST(GeocoderUrl, KeyMaskedWhereverItStands) {
    const struct {
        const char* url;
        const char* masked;
    } cases[] = {
        {"https://h/x?latlng=1.000000,2.000000&key=AIza%2Fsecret", "https://h/x?latlng=1.000000,2.000000&key=***"},
        {"https://h/x?key=s3cret&lang=sk", "https://h/x?key=***&lang=sk"},
        {"https://h/x?latlng=1,2&key=", "https://h/x?latlng=1,2&key=***"},
        {"https://h/x?monkey=1&key=a&key=b#key=c", "https://h/x?monkey=1&key=***&key=***#key=c"},
        {"https://h/key=x", "https://h/key=x"},  // a path, not a parameter
        {"https://h/x", "https://h/x"},
    };
    // Every parameter named exactly "key" is masked, including an empty one and repeats. "monkey",
    // the fragment after "#" and a "key=" inside the path are left as they are.
    for (const auto& c : cases) EXPECT_EQ(masked_url(c.url), c.masked) << c.url;
}

TEST(GeocoderReply, FirstAddressOrTheFlattenedBody) {
    const struct {
        const char* body;
        const char* address;
    } cases[] = {
        {"<r><formatted_address>Hlavná 1, 811 01 Bratislava</formatted_address>"
         "<formatted_address>two</formatted_address></r>",
         "Hlavná 1, 811 01 Bratislava"},
        {"<formatted_address>A &amp; B &lt;1&gt;</formatted_address>", "A & B <1>"},
        {"<r>\r\n<status>ZERO_RESULTS</status>\n<m a=\"1\"/></r>", "<r><status>ZERO_RESULTS</status><m a='1'/></r>"},
        {"<formatted_address></formatted_address>", "<formatted_address></formatted_address>"},
        {"", ""},
    };
    // Entities are decoded in the first non-empty formatted_address. Otherwise the body is
    // returned with CR and LF removed and double quotes turned into single ones. An empty element
    // counts as no address.
    for (const auto& c : cases) EXPECT_EQ(address_from_reply(c.body), c.address) << c.body;
}

// One local HTTPS server serves the whole suite; the path prefix of each request picks its mode
// ("ok", "slow", "err500" and so on).
class HttpsService : public ::testing::Test {
protected:
    // The 0.6 s passed here is more than the 200 ms limit used in ReplyPastTheTimeLimitIsAProblem.
    static void SetUpTestSuite() { server = new LocalGeocoder({"--slow-seconds", "0.6"}); }
    static void TearDownTestSuite() { delete server; }
    static LocalGeocoder* server;

    // Pairs the mode's base URL with the server's own CA file, so certificate verification
    // succeeds unless ca_file is cleared.
    static GeoServiceConfig config(const std::string& mode) {
        GeoServiceConfig c;
        c.base_url = server->base_url(mode);
        c.ca_file = server->ca_file();
        return c;
    }
    // Request lines logged since the test began.
    std::vector<std::string> requests() const {
        const auto all = server->requests();
        return {all.begin() + static_cast<std::ptrdiff_t>(log_start_), all.end()};
    }
    void SetUp() override { log_start_ = server->requests().size(); }

    RecordingProgress progress;

private:
    size_t log_start_ = 0;
};
LocalGeocoder* HttpsService::server = nullptr;

// 48.1486f is stored as a float slightly above 48.1486 and prints as 48.148602; the server echoes
// that position back in its address.
TEST_F(HttpsService, AddressOfTheFirstResultWithTheRequestAsTheServiceExpects) {
    Geocoder geocoder(config("ok"), progress);
    EXPECT_EQ(geocoder.address("K3Y", 0, 48.1486f, 17.1077f), "Námestie 48.148602,17.107700 & okolie");
    const auto asked = requests();
    ASSERT_EQ(asked.size(), 1u);
    // The server logs each request as path, User-Agent and Accept, separated by tabs.
    EXPECT_EQ(asked[0],
              "/ok/maps/api/geocode/xml?latlng=48.148602,17.107700&key=K3Y\t"
              "Mozilla/5.0 (Windows NT 6.1; WOW64; rv:12.0) Gecko/20100101 Firefox/12.0\tapplication/xml");
}

TEST_F(HttpsService, ReplyWithoutAddressGivesTheFlattenedBody) {
    Geocoder geocoder(config("noaddr"), progress);
    const AddressReply reply = geocoder.lookup("bad", 0, 1, 2);
    EXPECT_FALSE(reply.found);
    EXPECT_EQ(reply.text,
              "<GeocodeResponse> <status>REQUEST_DENIED</status> <error_message>The 'key' is invalid.</error_message>"
              "</GeocodeResponse>");
    EXPECT_EQ(reply.problem, "REQUEST_DENIED");  // the service's status says why
}

TEST_F(HttpsService, ProblemsComeBackAsTextWithTheUrl) {
    GeoServiceConfig untrusted = config("ok");
    // Without the CA file, the server's own certificate fails peer verification.
    untrusted.ca_file.clear();
    const struct {
        const char* what;
        GeoServiceConfig config;
        std::string problem;
    } cases[] = {
        {"HTTP 500", config("err500"), "HTTP 500"},
        // 2 MiB of reply, with and without its length announced: cut at 1 MiB.
        {"reply too large", config("big"), "odpoveď servera je väčšia ako 1 MiB, prenos bol prerušený"},
        {"reply too large, no length", config("stream"), "odpoveď servera je väčšia ako 1 MiB, prenos bol prerušený"},
        {"certificate not trusted", untrusted, curl_easy_strerror(CURLE_PEER_FAILED_VERIFICATION)},
        {"nothing listens", [] {
             GeoServiceConfig c = config("ok");
             // A port with no listener gives a refused connection, i.e. CURLE_COULDNT_CONNECT.
             c.base_url = "https://127.0.0.1:" + std::to_string(tripdesk::testing::unused_port()) + "/ok";
             return c;
         }(), curl_easy_strerror(CURLE_COULDNT_CONNECT)},
    };
    for (const auto& c : cases) {
        Geocoder geocoder(c.config, progress);
        // The key is passed in full but must show up only as "***" in the returned text.
        const AddressReply reply = geocoder.lookup("AIzaSECRET", 0, 48.5, 17.25);
        EXPECT_FALSE(reply.found) << c.what;
        // The key never reaches the cell.
        EXPECT_EQ(reply.text, "Google Maps problem !!! " + c.config.base_url + "?latlng=48.500000,17.250000&key=***")
            << c.what;
        EXPECT_EQ(reply.problem, c.problem) << c.what;
        EXPECT_TRUE(reply.failed) << c.what;
        // A server that answers badly is not down; one that cannot be reached is.
        EXPECT_EQ(reply.unreachable, c.problem.rfind("HTTP 500", 0) != 0 && c.problem.rfind("odpoveď", 0) != 0)
            << c.what;
    }
}

TEST_F(HttpsService, ReplyWithoutAnAddressIsNoFailure) {
    Geocoder geocoder(config("noaddr"), progress);
    // A denied request with no address is reported as not found, but not as failed or unreachable.
    const AddressReply reply = geocoder.lookup("k", 0, 1, 2);
    EXPECT_FALSE(reply.found);
    EXPECT_FALSE(reply.failed);
    EXPECT_FALSE(reply.unreachable);
}

TEST_F(HttpsService, GarbageRepliesAreCleanedToPrintableUtf8) {
    const std::string r = "\xEF\xBF\xBD";  // U+FFFD
    const struct {
        const char* mode;
        bool found;
        std::string text;
    } cases[] = {
        {"garbage", true, "Hlavn" + r + " 1, Bratislava[31m" + r},
        {"junk", false, "PK" + r + r + "'x'end" + r},
    };
    // Both replies come back as text without counting as a failure. found is true only where an
    // address element survives the cleaning.
    for (const auto& c : cases) {
        Geocoder geocoder(config(c.mode), progress);
        const AddressReply reply = geocoder.lookup("k", 0, 1, 2);
        EXPECT_EQ(reply.found, c.found) << c.mode;
        EXPECT_EQ(reply.text, c.text) << c.mode;
        EXPECT_FALSE(reply.failed) << c.mode;
    }
}

TEST_F(HttpsService, CachedLookupAsksEachRoundedPositionOnceWhileItsEntryIsFresh) {
    store::Store store = store::Store::in_memory();
    store::GeocodingCache cache(store.db(), 30);
    Geocoder geocoder(config("ok"), progress);
    const std::string service = config("ok").base_url;
    const CalendarDate today{std::chrono::year(2024), std::chrono::month(5), std::chrono::day(1)};
    CachedLookup cached(cache, &geocoder, service, today);

    // Asked rounded to 0.0001 degrees; the neighbour within the same
    // rounding comes from the cache.
    EXPECT_EQ(cached.address("K", 0, 48.148604, 17.107695), "Námestie 48.148600,17.107700 & okolie");
    // Rounds to the same key, so the cache answers and the server log still holds one request.
    EXPECT_EQ(cached.address("K", 0, 48.14860, 17.10770), "Námestie 48.148600,17.107700 & okolie");
    EXPECT_EQ(requests().size(), 1u);
    EXPECT_EQ(cached.requests(), 1);

    // Failures are not kept: the next lookup asks again.
    Geocoder failing(config("err500"), progress);
    CachedLookup failing_cached(cache, &failing, config("err500").base_url, today);
    EXPECT_FALSE(failing_cached.lookup("K", 0, 1, 2).found);
    EXPECT_FALSE(failing_cached.lookup("K", 0, 1, 2).found);
    // Replies from err500 are not stored: both lookups reach the server, making 1 + 2 = 3
    // requests.
    EXPECT_EQ(requests().size(), 3u);

    // Without the service only the cache answers; an old entry is fetched again.
    CachedLookup offline(cache, nullptr, service, today);
    // A null geocoder leaves only the cache. A stored position is found, and a missing one comes
    // back not found with an empty problem.
    EXPECT_TRUE(offline.lookup("K", 0, 48.1486, 17.1077).found);
    EXPECT_EQ(offline.lookup("K", 0, 10, 10).problem, "");
    // 31 days after the entry was stored, past the 30 given to the cache, the lookup asks the
    // service again (request 4).
    const CalendarDate later = std::chrono::sys_days(today) + std::chrono::days(31);
    CachedLookup month_later(cache, &geocoder, service, later);
    EXPECT_TRUE(month_later.lookup("K", 0, 48.1486, 17.1077).found);
    EXPECT_EQ(requests().size(), 4u);
}

TEST_F(HttpsService, StopListTakesAddressesFromTheCacheOnlyWhenGeoCacheIsOn) {
    TempFolder card, data;
    track::DayFileWriter f(track::kMarkerImported);
    f.add(track::fix(8, 1, 2010).time(9, 0, 0).speed(40).lat(48.25f).lon(17.125f));
    f.add(track::fix(8, 1, 2010).time(10, 0, 0).speed(40).trian(100).lat(48.75f).lon(17.75f));
    f.save(card.path() + "080110.GPS");
    stops::StopListOptions options;
    options.geo_delay_ms = 0;
    app::Settings settings;
    settings.frm_main.GeoService = config("ok").base_url;
    settings.frm_main.GeoCaFile = config("ok").ca_file;
    const auto now = std::chrono::system_clock::now();
    // Each run builds a fresh ConfiguredLookup from the current settings, so toggling GeoCache
    // between runs takes effect.
    auto run = [&] {
        ConfiguredLookup lookup(settings, data.path(), progress, now);
        stops::write_stop_list(card.path() + "s.CSV", "BA-1", card.path(), {{"08/01/10", "080110.GPS"}}, options,
                               lookup, progress);
        EXPECT_TRUE(lookup.notices().empty());
        return read_file(card.path() + "s.CSV");
    };
    // Both rows stand at the first fix's position. Off (the default): every
    // row asks, as the stop list always did, and no database is made.
    const std::string uncached = run();
    run();
    // With the cache off, two rows times two runs give 4 requests.
    EXPECT_EQ(requests().size(), 4u);
    EXPECT_FALSE(std::filesystem::exists(data.path() + "tripdesk.sqlite"));

    settings.frm_main.GeoCache = true;
    const std::string first = run();
    EXPECT_EQ(requests().size(), 5u);  // the second row comes from the cache already
    // The second cached run asks nothing, so the count stays at 5.
    EXPECT_EQ(run(), first);           // and a later run asks nothing
    EXPECT_EQ(requests().size(), 5u);
    // The cache asks the rounded position: same place, same address text.
    EXPECT_NE(first.find(";\"Námestie 48.250000,17.125000 & okolie\"\r\n"), std::string::npos) << first;
    // 48.25 and 17.125 are already whole multiples of 0.0001, so the rounded request yields the
    // same address text as the unrounded one.
    EXPECT_EQ(first, uncached);
}

TEST_F(HttpsService, SlowReplyIsWaitedForWhileTheWindowPumps) {
    Geocoder geocoder(config("slow"), progress);
    EXPECT_EQ(geocoder.address("k", 0, 1, 2), "Námestie 1.000000,2.000000 & okolie");
    // While the 0.6 s reply is pending the progress object is pumped repeatedly; more than five
    // pumps shows the wait did not block in a single call.
    EXPECT_GT(progress.pumps, 5);
}

TEST_F(HttpsService, ReplyPastTheTimeLimitIsAProblem) {
    GeoServiceConfig c = config("slow");
    c.timeout_ms = 200;
    Geocoder geocoder(c, progress);
    // A 200 ms limit against the 0.6 s reply turns the lookup into the masked problem text.
    EXPECT_EQ(geocoder.address("k", 0, 1, 2).rfind("Google Maps problem !!! https://127.0.0.1:", 0), 0u);
}

TEST_F(HttpsService, RedirectIsFollowedWithItsCookie) {
    Geocoder geocoder(config("redirect"), progress);
    EXPECT_EQ(geocoder.address("k", 0, 1, 2), "Námestie 1.000000,2.000000 & okolie");
    // The server may log the request an earlier test gave up on (/slow/)
    // only now, under load: this test's own requests are the others.
    std::vector<std::string> asked;
    // Lines from an earlier test's abandoned /slow/ request are dropped, so only this test's
    // redirect and its follow-up remain.
    for (const std::string& line : requests())
        if (line.rfind("/slow/", 0) != 0) asked.push_back(line);
    ASSERT_EQ(asked.size(), 2u);
    // The second request is the redirect target, sent with the same position and key.
    EXPECT_EQ(asked[1].rfind("/ok/maps/api/geocode/xml?latlng=1.000000,2.000000&key=k\t", 0), 0u);
}

TEST_F(HttpsService, EveryRequestWaitsItsPauseFirst) {
    Geocoder geocoder(config("ok"), progress);
    const auto start = std::chrono::steady_clock::now();
    geocoder.address("k", 120, 1, 2);
    // The 120 passed as the pause delays the request by at least 120 ms before it is sent.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(120));
}

TEST_F(HttpsService, StopListAsksOncePerPublicStopAndNeverForAPrivateOne) {
    TempFolder card;
    track::DayFileWriter f(track::kMarkerImported);
    f.add(track::fix(8, 1, 2010).time(9, 0, 0).speed(40).lat(48.25f).lon(17.125f));
    f.add(track::fix(8, 1, 2010).time(9, 30, 0).speed(40).trian(100).priv().lat(48.5f).lon(17.5f));
    f.add(track::fix(8, 1, 2010).time(10, 0, 0).speed(40).trian(100).lat(48.75f).lon(17.75f));
    f.save(card.path() + "080110.GPS");
    stops::StopListOptions options;
    // The private stop is listed with its own text but never sent to the service.
    options.ignore_private = false;
    options.geo_delay_ms = 5;
    options.service_key = "K";
    Geocoder geocoder(config("ok"), progress);
    stops::write_stop_list(card.path() + "s.CSV", "BA-1", card.path(), {{"08/01/10", "080110.GPS"}}, options,
                           geocoder, progress);
    const std::string csv = read_file(card.path() + "s.CSV");
    EXPECT_NE(csv.find(";\"Námestie 48.250000,17.125000 & okolie\"\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find(";\"Súkromná jazda !!!\"\r\n"), std::string::npos) << csv;
    const auto asked = requests();
    ASSERT_EQ(asked.size(), 2u);
    // The first public stop asks at the first fix's position.
    EXPECT_EQ(asked[0].substr(0, asked[0].find('\t')), "/ok/maps/api/geocode/xml?latlng=48.250000,17.125000&key=K");
    // The stop position moves only with records that continue a trip.
    EXPECT_EQ(asked[1].substr(0, asked[1].find('\t')), "/ok/maps/api/geocode/xml?latlng=48.250000,17.125000&key=K");
}

// Six stops, one every ten minutes, each at its own place.
void six_stops(const std::string& card) {
    // Each fix starts a new trip and moves 0.01° north (48.25, 48.26, ... 48.30), so every stop
    // needs its own lookup.
    track::DayFileWriter f(track::kMarkerImported);
    for (int i = 0; i < 6; ++i)
        f.add(track::fix(8, 1, 2010).time(9, i * 10, 0).new_trip().speed(40).trian(100).lat(48.25f + i * 0.01f)
                  .lon(17.125f));
    f.save(card + "080110.GPS");
}

size_t occurrences(const std::string& text, const std::string& what) {
    size_t n = 0;
    // Counts non-overlapping matches by resuming the search just past each one.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

TEST_F(HttpsService, StopListGivesUpOnAServiceThatCannotBeReachedAndCountsEveryFailure) {
    const struct {
        const char* mode;
        size_t requests;      // the server saw
        size_t skipped;       // cells not asked
        std::string reason;   // the first failure's
        bool gave_up;
    } cases[] = {
        // No answer within the time limit: three tries, then no more.
        {"hang", 3, 3, curl_easy_strerror(CURLE_OPERATION_TIMEDOUT), true},
        // A server that answers with an error is up: every stop is asked.
        {"err500", 6, 0, "HTTP 500", false},
    };
    for (const auto& c : cases) {
        TempFolder card;
        six_stops(card.path());
        stops::StopListOptions options;
        options.geo_delay_ms = 0;
        options.service_key = "AIzaSECRET";
        GeoServiceConfig service = config(c.mode);
        service.timeout_ms = 1500;
        Geocoder geocoder(service, progress);
        // Counted from this case's own starting point and filtered by the mode's path, because
        // requests from the earlier case may still arrive.
        const size_t before = server->requests().size();
        const LookupTally tally = stops::write_stop_list(card.path() + "s.CSV", "BA-1", card.path(),
                                                         {{"08/01/10", "080110.GPS"}}, options, geocoder, progress);
        size_t asked = 0;
        const auto all = server->requests();
        for (size_t i = before; i < all.size(); ++i)
            if (all[i].rfind(std::string("/") + c.mode + "/", 0) == 0) ++asked;
        EXPECT_EQ(asked, c.requests) << c.mode;

        const std::string csv = read_file(card.path() + "s.CSV");
        EXPECT_EQ(occurrences(csv, ";\"Google Maps problem !!! (služba nedostupná, adresa sa nezisťovala)\"\r\n"),
                  c.skipped)
            << csv;
        // Each stop actually sent to the server shows the masked URL, so this count equals the
        // number of requests.
        EXPECT_EQ(occurrences(csv, ";\"Google Maps problem !!! " + service.base_url + "?latlng="), c.requests) << csv;
        EXPECT_EQ(csv.find("AIzaSECRET"), std::string::npos) << csv;
        // Skipped stops still count as asked and failed: 6 of 6 in both cases.
        EXPECT_EQ(tally.asked, 6) << c.mode;
        EXPECT_EQ(tally.failed, 6) << c.mode;
        EXPECT_EQ(tally.first_problem, c.reason) << c.mode;
        EXPECT_EQ(tally.gave_up, c.gave_up) << c.mode;
        // The final status reports the failures and the first failure's reason.
        EXPECT_EQ(progress.last_status(), " - exportovanie zoznamu zastavení dokončené: Adresu sa nepodarilo zistiť pri "
                                          "6 z 6 zastavení (prvá príčina: " + c.reason + ") ...");
    }
}

}  // namespace
}  // namespace tripdesk::geo
