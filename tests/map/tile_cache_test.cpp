// The online tiles against the local tile server: what the requests carry,
// what the disk cache spares, conditional requests once a week, at most two
// connections at once and kept for the next tiles, a reply too large for a
// tile, no request where none may go, a failing server, and whose credit a
// map of a pack and the server prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <set>
#include <sstream>
#include <thread>

#include "map/map_tile_sources.h"
#include "map/online_tiles.h"
#include "map/tile_cache.h"
#include "map/tile_url.h"
#include "support/files.h"
#include "support/local_server.h"
#include "support/temp_folder.h"
#include "support/tile_pack.h"

using namespace tripdesk;
using namespace tripdesk::map;
using namespace tripdesk::testing;

namespace {

constexpr int64_t kDay = 24 * 3600;
constexpr int64_t kStart = 1800000000;  // a fixed "now"

struct Request {
    std::string path, referer, user_agent, if_none_match;
    double start = 0, end = 0;  // seconds, the server's monotonic clock
    int peer = 0;               // the client's port: one per connection
};

// The most requests the server was answering at one moment. A request whose
// answer was just sent may still count on the server while the client has
// begun the next, so an overlap shorter than `slack` seconds does not count.
int most_at_once(const std::vector<Request>& requests, double slack) {
    int most = 0;
    for (const Request& r : requests) {
        const double moment = r.start + slack;  // just after this request came in
        int at_once = 0;
        for (const Request& other : requests)
            if (other.start <= moment && moment < other.end) ++at_once;
        most = std::max(most, at_once);
    }
    return most;
}

class TileServer {
public:
    explicit TileServer(std::vector<std::string> args = {}) {
        args.insert(args.end(), {"--log", dir_.file("tiles.log"), "--detail-log", dir_.file("detail.log")});
        server_ = std::make_unique<ServerProcess>("tile_server.py", args, dir_.path());
    }
    // The requests come in so far (the detail log has them once answered).
    size_t arrived() const {
        const std::string log = read_file(dir_.file("tiles.log"));
        return static_cast<size_t>(std::count(log.begin(), log.end(), '\n'));
    }
    std::string url_template() const { return "http://127.0.0.1:" + std::to_string(server_->port()) + "/{z}/{x}/{y}.png"; }
    std::vector<Request> requests() const {
        std::vector<Request> out;
        std::istringstream in(read_file(dir_.file("detail.log")));
        for (std::string line; std::getline(in, line);) {
            std::vector<std::string> f;
            std::istringstream fields(line);
            for (std::string field; std::getline(fields, field, '\t');) f.push_back(field);
            f.resize(7);
            out.push_back({f[0], f[1], f[2], f[3], std::atof(f[4].c_str()), std::atof(f[5].c_str()), std::atoi(f[6].c_str())});
        }
        return out;
    }

private:
    TempFolder dir_;
    std::unique_ptr<ServerProcess> server_;
};

OnlineTileOptions options(const std::string& url_template, const std::string& cache, int64_t& now) {
    OnlineTileOptions o;
    o.url_template = url_template;
    o.cache_root = cache;
    o.download.user_agent = tile_user_agent();
    o.download.referer = tile_referer();
    o.now = [&now] { return now; };
    return o;
}

const std::vector<TileKey> kKeys = {{12, 2200, 1400}, {12, 2201, 1400}, {12, 2200, 1401}};

}  // namespace

TEST(OnlineTiles, RequestsNameTheProgramAndTheCacheSparesTheSecondDrawing) {
    TileServer server;
    TempFolder cache;
    int64_t now = kStart;
    {
        OnlineTiles tiles(options(server.url_template(), cache.path(), now));
        const std::vector<std::string> images = tiles.tiles(kKeys);
        for (const std::string& image : images) EXPECT_EQ(png_size(image), std::make_pair(256, 256));
        EXPECT_EQ(tiles.note(), "");
    }
    std::vector<Request> requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    std::vector<std::string> paths;
    for (const Request& r : requests) paths.push_back(r.path);
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{"/12/2200/1400.png", "/12/2200/1401.png", "/12/2201/1400.png"}));
    for (const Request& r : requests) {
        EXPECT_TRUE(r.user_agent.starts_with("marvek7-tripdesk/")) << r.user_agent;
        EXPECT_NE(r.user_agent.find(TRIPDESK_VERSION_TEXT), std::string::npos) << r.user_agent;
        EXPECT_EQ(r.referer, tile_referer());
        EXPECT_EQ(r.if_none_match, "");
    }

    // Another run of the program, six days later: all from the disk.
    now += 6 * kDay;
    OnlineTiles again(options(server.url_template(), cache.path(), now));
    for (const std::string& image : again.tiles(kKeys)) EXPECT_FALSE(image.empty());
    EXPECT_EQ(server.requests().size(), 3u);

    // A week after the download: one conditional request per tile, answered
    // 304; the cached image serves, and is fresh for another week.
    now += 2 * kDay;
    const std::vector<std::string> revalidated = again.tiles({kKeys[0]});
    EXPECT_EQ(png_size(revalidated[0]), std::make_pair(256, 256));
    requests = server.requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[3].if_none_match, "\"green-1\"");
    now += 6 * kDay;
    again.tiles({kKeys[0]});
    EXPECT_EQ(server.requests().size(), 4u);
}

TEST(OnlineTiles, AServerExpiryLongerThanAWeekIsKept) {
    TileServer server({"--max-age", std::to_string(30 * kDay)});
    TempFolder cache;
    int64_t now = kStart;
    OnlineTiles tiles(options(server.url_template(), cache.path(), now));
    tiles.tiles({kKeys[0]});
    now += 20 * kDay;
    tiles.tiles({kKeys[0]});
    EXPECT_EQ(server.requests().size(), 1u);
    now += 11 * kDay;
    tiles.tiles({kKeys[0]});
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST(OnlineTiles, AtMostTwoRequestsAtOnce) {
    TileServer server({"--delay-ms", "150"});
    TempFolder cache;
    int64_t now = kStart;
    OnlineTiles tiles(options(server.url_template(), cache.path(), now));
    std::vector<TileKey> keys;
    for (int x = 0; x < 8; ++x) keys.push_back({10, 500 + x, 300});
    const std::vector<std::string> images = tiles.tiles(keys);
    for (const std::string& image : images) EXPECT_FALSE(image.empty());
    const std::vector<Request> requests = server.requests();
    ASSERT_EQ(requests.size(), 8u);
    const int most = most_at_once(requests, 0.05);
    EXPECT_LE(most, 2);
    EXPECT_EQ(most, 2) << "the requests ran one after another";
}

// While another map's slow tiles hold both connections, a map whose watch
// says stop gives up at once instead of waiting for a connection: its tiles
// fail before the server has answered the other map at all.
TEST(OnlineTiles, ACancelIsSeenWhileAnotherMapHoldsTheConnections) {
    TileServer server({"--delay-ms", "10000"});
    TempFolder cache, other_cache;
    int64_t now = kStart;
    std::atomic<bool> other_stops{false};
    std::thread other([&] {
        OnlineTileOptions o = options(server.url_template(), other_cache.path(), now);
        o.download.watch = [&] { return !other_stops.load(); };
        OnlineTiles(o).tiles({{10, 500, 300}, {10, 501, 300}});
    });
    while (server.arrived() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(5));

    OnlineTileOptions o = options(server.url_template(), cache.path(), now);
    o.download.watch = [] { return false; };
    OnlineTiles cancelled(o);
    const std::vector<std::string> images = cancelled.tiles(kKeys);
    const bool other_unanswered = server.requests().empty();
    other_stops = true;
    other.join();

    EXPECT_TRUE(other_unanswered) << "the cancelled map waited for the other map's connections";
    for (const std::string& image : images) EXPECT_TRUE(image.empty());
    EXPECT_EQ(server.arrived(), 2u);  // the cancelled map sent nothing
}

// The connections a map opened serve its next tiles (a pan, a zoom) too,
// rather than a new connection (and TLS handshake) for every tile.
TEST(OnlineTiles, ConnectionsAreKeptForTheNextTiles) {
    TileServer server;
    TempFolder cache;
    int64_t now = kStart;
    OnlineTiles tiles(options(server.url_template(), cache.path(), now));
    for (int batch = 0; batch < 3; ++batch) {
        std::vector<TileKey> keys;
        for (int x = 0; x < 5; ++x) keys.push_back({11, 1000 + 10 * batch + x, 700});
        for (const std::string& image : tiles.tiles(keys)) EXPECT_FALSE(image.empty());
    }
    const std::vector<Request> requests = server.requests();
    ASSERT_EQ(requests.size(), 15u);
    std::set<int> connections;
    for (const Request& r : requests) connections.insert(r.peer);
    EXPECT_LE(connections.size(), static_cast<size_t>(kMaxTileConnections));
}

// A reply far beyond any tile is cut at the tile cap whether it announces its
// length or not, is no tile and is not kept; the note says why, and the
// other tiles still come.
TEST(OnlineTiles, AReplyTooLargeForATileIsCutAndTheNoteSaysSo) {
    for (const bool chunked : {false, true}) {
        SCOPED_TRACE(chunked ? "chunked" : "with its length");
        std::vector<std::string> args = {"--oversize", "/12/2201/1400.png"};
        if (chunked) args.push_back("--oversize-chunked");
        TileServer server(args);
        TempFolder cache;
        int64_t now = kStart;
        OnlineTiles tiles(options(server.url_template(), cache.path(), now));
        const std::vector<std::string> images = tiles.tiles(kKeys);
        EXPECT_FALSE(images[0].empty());
        EXPECT_TRUE(images[1].empty());
        EXPECT_FALSE(images[2].empty());
        EXPECT_NE(tiles.note().find("(odpoveď servera je väčšia ako 4 MiB, prenos bol prerušený)"), std::string::npos)
            << tiles.note();
        EXPECT_EQ(server.requests().size(), 3u);
        EXPECT_FALSE(TileCache(cache.path(), TileCache::source_name(server.url_template()), 1 << 30).find(kKeys[1]));
    }
}

TEST(OnlineTiles, AFailingServerLeavesTheCachedTilesAndANote) {
    TempFolder cache;
    int64_t now = kStart;
    std::string url_template;
    {
        TileServer server;
        url_template = server.url_template();
        OnlineTiles tiles(options(url_template, cache.path(), now));
        tiles.tiles({kKeys[0]});
    }  // the server is gone
    now += 10 * kDay;
    OnlineTiles tiles(options(url_template, cache.path(), now));
    const std::vector<std::string> images = tiles.tiles(kKeys);
    EXPECT_FALSE(images[0].empty());  // stale, still shown
    EXPECT_TRUE(images[1].empty());
    EXPECT_TRUE(images[2].empty());
    EXPECT_TRUE(tiles.note().starts_with("Server dlaždíc nedal všetky dlaždice (")) << tiles.note();
    EXPECT_EQ(tiles.note().find('\n'), std::string::npos);
}

TEST(OnlineTiles, ABlockedRequestIsNoTile) {
    // Without a Referer the server answers a red "blocked" picture with 403.
    TileServer server;
    TempFolder cache;
    int64_t now = kStart;
    OnlineTileOptions o = options(server.url_template(), cache.path(), now);
    o.download.referer.clear();
    OnlineTiles tiles(o);
    EXPECT_EQ(tiles.tiles({kKeys[0]})[0], "");
    EXPECT_NE(tiles.note().find("HTTP 403"), std::string::npos) << tiles.note();
}

TEST(MapTileSources, NoneAndOfflineMakeNoRequest) {
    TileServer server;
    TempFolder cache;
    struct Case {
        const char* tiles;
        bool offline;
    };
    for (const Case c : {Case{"none", false}, Case{" NONE ", false}, Case{"", true}, Case{"template", true}}) {
        MapSettings s;
        s.tiles = std::string(c.tiles) == "template" ? server.url_template() : c.tiles;
        TileAccess access;
        access.offline = c.offline;
        access.cache_root = cache.path();
        const auto sources = map_tile_sources(s, access);
        EXPECT_EQ(sources->tiles(kKeys), std::vector<std::string>(3));
    }
    EXPECT_TRUE(server.requests().empty());
    // The same template online asks.
    MapSettings s;
    s.tiles = server.url_template();
    TileAccess access;
    access.cache_root = cache.path();
    EXPECT_FALSE(map_tile_sources(s, access)->tiles({kKeys[0]})[0].empty());
    EXPECT_EQ(server.requests().size(), 1u);
}

// The pack's credit alone while the pack gives every tile; the server's
// is added once the server fills tiles the pack lacks.
TEST(MapTileSources, ThePackComesFirstAndTheServerFillsWhatItLacks) {
    TileServer server;
    TempFolder dir;
    const std::string sand = png_tile({0xd9, 0xc2, 0x8f});
    make_tile_pack(dir.file("pack.mbtiles"), {{kKeys[0].z, kKeys[0].x, kKeys[0].y, sand}},
                   {{"attribution", "&copy; Pack makers"}});
    MapSettings s;
    s.tiles = server.url_template();
    s.tiles_file = dir.file("pack.mbtiles");
    s.attribution = "© Server";
    TileAccess access;
    access.cache_root = dir.folder("cache") + "/";
    const auto sources = map_tile_sources(s, access);
    EXPECT_EQ(sources->tiles({kKeys[0]})[0], sand);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(sources->attribution(), "© Pack makers");
    const std::vector<std::string> images = sources->tiles(kKeys);
    EXPECT_EQ(images[0], sand);
    EXPECT_FALSE(images[1].empty());
    EXPECT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(sources->attribution(), "© Pack makers; © Server");
}

TEST(TileUrl, TemplatesFilledAndOnlyHttpsOrThisMachine) {
    EXPECT_EQ(tile_url("https://{s}.t.example/{z}/{x}/{y}{r}.png?k={key}", {3, 4, 5}, "a b&c"),
              "https://a.t.example/3/4/5.png?k=a%20b%26c");
    struct Case {
        const char* url;
        bool usable;
    };
    for (const Case c : {Case{"https://tile.example/{z}/{x}/{y}.png", true},
                         Case{"http://tile.example/{z}/{x}/{y}.png", false},
                         Case{"http://127.0.0.1:8080/{z}/{x}/{y}.png", true},
                         Case{"http://localhost/{z}/{x}/{y}.png", true},
                         Case{"http://[::1]:9/{z}/{x}/{y}.png", true},
                         Case{"http://127.0.0.1.evil.example/{z}/{x}/{y}.png", false},
                         Case{"http://user@127.0.0.1.evil.example/{z}/{x}/{y}.png", false},
                         Case{"https://tile.example/{z}/{x}.png", false}, Case{"none", false}})
        EXPECT_EQ(is_usable_tile_template(c.url), c.usable) << c.url;
}

TEST(TileCache, StaysUnderItsLimitDroppingTheOldestTiles) {
    TempFolder dir;
    const std::string image(40000, 'x');
    TileCache cache(dir.path(), "source", 200000);
    for (int x = 0; x < 10; ++x) {
        cache.store({5, x, 0}, {image, "", "", 0});
        // Distinct write times, so "oldest" is well defined.
        std::filesystem::last_write_time(dir.file("source/5/" + std::to_string(x) + "/0.tile"),
                                         std::filesystem::file_time_type::clock::now() -
                                             std::chrono::seconds(100 - x));
    }
    int64_t total = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
        if (e.is_regular_file()) total += static_cast<int64_t>(e.file_size());
    EXPECT_LE(total, 200000);
    EXPECT_FALSE(cache.find({5, 0, 0}));
    EXPECT_TRUE(cache.find({5, 9, 0}));
    EXPECT_EQ(cache.find({5, 9, 0})->image, image);
}
