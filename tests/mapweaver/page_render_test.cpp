// The converter's page rendered by headless Chromium, offline: the SVG sketch
// draws the track in its colours, and Leaflet builds its map from the page's
// data (its tiles cannot load, which the page then says).
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <filesystem>

#include "common/atomic_file.h"
#include "chromium.h"
#include "converter_run.h"
#include "support/day_drive.h"
#include "track/track_colours.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using namespace tripdesk;
using namespace tripdesk::mapweaver;
using namespace tripdesk::mapweaver::testing;
using namespace tripdesk::testing;

namespace {

// Pixels of exactly this colour (give or take anti-aliasing's last bits).
int pixels_of(const QImage& image, const char* colour) {
    const QColor want(colour);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - want.red()) <= 4 && std::abs(c.green() - want.green()) <= 4 &&
                std::abs(c.blue() - want.blue()) <= 4) {
                ++count;
            }
        }
    }
    return count;
}

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class PageRender : public ::testing::Test {
protected:
    void SetUp() override {
        // Business east, a long stop, private north.
        save_day((dir_ / "150309.GPS").string(),
                 drive({{8 * 3600, 40, 50, false, 0.0008, 0.0012}, {9 * 3600, 40, 60, true, 0.0005, 0.001}}));
        page_ = dir_ / "BA-123AB_150309.html";
        const tripdesk::testing::CommandRun run = run_converter({(dir_ / "150309.GPS").string(), "BA-123AB",
                                                                 page_.string(), "500", "110", "0", "??:??:??",
                                                                 "??:??:??", "???"});
        ASSERT_EQ(run.status, 0) << run.err;
    }
    tripdesk::testing::TempFolder folder_;
    const fs::path dir_ = folder_.folder("render");
    fs::path page_;
};

}  // namespace

TEST_F(PageRender, TheSketchDrawsTheTrackInItsColours) {
    const fs::path shot = dir_ / "shot.png";
    chromium(dir_, "--screenshot='" + shot.string() + "'", file_url(page_));
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(shot.string()))) << "no screenshot";
    // The legend's swatches hold about 110 pixels of each colour; the interactive
    // map draws its lines translucent, so the rest comes from the sketch's lines.
    EXPECT_GT(pixels_of(image, track::kBusinessColour), 1000);
    EXPECT_GT(pixels_of(image, track::kPrivateColour), 1000);
    EXPECT_GT(pixels_of(image, track::kStopColour), 100);
}

TEST_F(PageRender, LeafletBuildsTheMapFromThePageData) {
    // A tile source the page asks even from a file, out of reach here.
    const tripdesk::testing::CommandRun run =
        run_converter({(dir_ / "150309.GPS").string(), "BA-123AB", page_.string(), "500", "110", "0", "??:??:??",
                       "??:??:??", "???", "https://tiles.example.net/{z}/{x}/{y}.png", "© Example", ""});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string dom = chromium(dir_, "--dump-dom", file_url(page_));
    ASSERT_NE(dom.find("leaflet-container"), std::string::npos) << dom.substr(0, 400);
    // Two lines, two trip starts, one stop and the day's last point.
    EXPECT_EQ(count(dom, "<path class=\"leaflet-interactive\""), 6u);
    EXPECT_NE(dom.find("<p id=\"map-note\">Mapové podklady nie sú dostupné"), std::string::npos)
        << dom.substr(dom.find("<p id=\"map-note\""), 200);
}

TEST_F(PageRender, AGoogleMapsPageOfflineSaysWhyItHasNoMap) {
    const fs::path page = dir_ / "google.html";
    const tripdesk::testing::CommandRun run = run_converter({(dir_ / "150309.GPS").string(), "BA-123AB",
                                                             page.string(), "500", "110", "0", "??:??:??", "??:??:??",
                                                             "AIzaExampleKey"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string dom = chromium(dir_, "--dump-dom", file_url(page));
    EXPECT_EQ(dom.find("leaflet-container"), std::string::npos);
    EXPECT_NE(dom.find("<p id=\"map-note\">Google Maps nie sú dostupné"), std::string::npos);
    EXPECT_NE(dom.find("class=\"track private\""), std::string::npos);
}
