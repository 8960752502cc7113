// Where a map page gets its base map from, in headless Chromium against a
// local tile server that, like OpenStreetMap's standard servers, answers only
// requests with a Referer (and a blocked image with status 403 otherwise).
// The server goes by OpenStreetMap's host name here, mapped to 127.0.0.1,
// so the page treats it as the standard source. A page is opened the way the
// program opens it (through its loopback page server) or as a file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "chromium.h"
#include "common/atomic_file.h"
#include "common/file_system.h"
#include "converter_run.h"
#include "support/day_drive.h"
#include "export/html/page_server.h"
#include "support/local_server.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using namespace tripdesk;
using namespace tripdesk::mapweaver::testing;
using namespace tripdesk::testing;

namespace {

struct TileRequest {
    std::string path;
    std::string referer;
};

std::vector<TileRequest> tile_requests(const std::string& log) {
    std::vector<TileRequest> requests;
    std::istringstream in(read_whole_file(log));
    std::string line;
    while (std::getline(in, line)) {
        const size_t tab = line.find('\t');
        requests.push_back({line.substr(0, tab), tab == std::string::npos ? "" : line.substr(tab + 1)});
    }
    return requests;
}

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

constexpr const char* kFileNote = "<p id=\"map-note\">Mapové podklady sa v stránke otvorenej zo súboru nenačítavajú";

}  // namespace

TEST(PageTiles, TheProgramsWayGetsTilesAFileAsksNoServerThatNeedsAReferer) {
    tripdesk::testing::TempFolder dir;
    const fs::path root(dir.path());
    save_day((root / "150309.GPS").string(), drive({{8 * 3600, 40, 50, false, 0.0008, 0.0012}}));
    const std::string log = (root / "tiles.log").string();
    tripdesk::testing::ServerProcess tiles("tile_server.py", {"--log", log}, dir.path());
    const std::string port = std::to_string(tiles.port());
    const std::string osm = "http://tile.openstreetmap.org:" + port + "/{z}/{x}/{y}.png";
    const std::string custom = "http://127.0.0.1:" + port + "/custom/{z}/{x}/{y}.png?apikey={key}";
    html::PageServer pages;

    struct Case {
        const char* name;
        std::string tiles;
        bool through_server;
        size_t min_requests;       // tile requests at least (0: none at all)
        const char* referer;       // every request carries this Referer
        const char* path_part;     // every request's path holds this
        bool file_note;
    };
    const std::string origin = "http://127.0.0.1:" + std::to_string(pages.port()) + "/";
    const std::vector<Case> cases = {
        {"standard source, opened by the program", osm, true, 4, origin.c_str(), ".png", false},
        {"standard source, opened as a file", osm, false, 0, "", "", true},
        {"custom source with a key, opened as a file", custom, false, 4, "", "/custom/", false},
        {"none, opened by the program", "none", true, 0, "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path page = root / "BA-123AB_150309.html";
        const tripdesk::testing::CommandRun run =
            run_converter({(root / "150309.GPS").string(), "BA-123AB", page.string(), "500", "110", "0", "??:??:??",
                           "??:??:??", "???", c.tiles, "© Tiles", "K&Y 1"});
        ASSERT_EQ(run.status, 0) << run.err;
        write_file_atomically(log, "");

        const std::string url = c.through_server ? pages.page_url(page.string()) : file_url(page);
        const std::string dom = chromium(root, "--dump-dom", url, "MAP tile.openstreetmap.org 127.0.0.1, ");
        ASSERT_NE(dom.find("<h1>BA-123AB</h1>"), std::string::npos) << dom.substr(0, 300);

        const std::vector<TileRequest> requests = tile_requests(log);
        if (c.min_requests == 0) {
            EXPECT_TRUE(requests.empty()) << requests.size() << " requests, first " << requests[0].path;
        } else {
            EXPECT_GE(requests.size(), c.min_requests);
        }
        for (const TileRequest& r : requests) {
            EXPECT_EQ(r.referer, c.referer) << r.path;
            EXPECT_NE(r.path.find(c.path_part), std::string::npos) << r.path;
            if (c.tiles == custom) {
                EXPECT_NE(r.path.find("?apikey=K%26Y%201"), std::string::npos) << r.path;
            }
        }
        if (c.through_server && c.min_requests > 0) {
            // Drawn: every tile the map asked for has loaded.
            EXPECT_GE(count(dom, "leaflet-tile-loaded"), c.min_requests);
        }
        EXPECT_EQ(dom.find(kFileNote) != std::string::npos, c.file_note);
        // The track is on the page in every case, in the sketch.
        EXPECT_NE(dom.find("class=\"track business\""), std::string::npos);
        EXPECT_EQ(dom.find("leaflet-container") != std::string::npos, c.tiles != "none");
    }
}
