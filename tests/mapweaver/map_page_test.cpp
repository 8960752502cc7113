/*
 * Builds a whole day page in memory from a day driven in code, then checks the HTML that
 * map_page_html renders from it. The checks cover the SVG sketch, the stop table, which map
 * library the key selects, the escaping of every data text, and the page for a day with no points.
 * The library texts are marker comments, so searching for them shows whether the script and style
 * were written into the page.
 */
#include "mapweaver/map_page.h"

#include <gtest/gtest.h>

#include "support/day_drive.h"
#include "track/track_colours.h"

using namespace tripdesk;
using namespace tripdesk::mapweaver;
using namespace tripdesk::testing;

namespace {

// Runs the same chain a real day goes through: points, stops at a 110 s threshold, line runs over
// every point, then the figures. The first leg is 20 business records from 08:00:00 and the second
// is a private trip from 09:00:00, so the gap between the legs is the day's one stop.
DayPage sample_page(const std::string& label, const std::string& key) {
    DayPage page;
    page.vehicle_label = label;
    page.date_text = "nedeľa 15.03.2009";
    page.points = track::day_track(drive({{8 * 3600, 20, 50, false, 0.001, 0}, {9 * 3600, 20, 50, true, 0, 0.001}}), {});
    page.stops = track::find_stops(page.points, 110);
    // A resolution of 0 keeps every point, and the stops are passed in as points that thinning
    // must keep.
    page.runs = line_runs(page.points, thinned_points(page.points, 0, page.stops));
    page.figures = day_figures(page.points, 110);
    page.map_key = key;
    return page;
}

// Counts overlapping matches too, because each search restarts one character after the previous
// hit.
size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

const MapLibrary kLibrary{"/*LEAFLET-SCRIPT*/", "/*LEAFLET-STYLE*/"};

}  // namespace

TEST(MapPage, TheSketchHoldsBothColoursAndTheStop) {
    const std::string html = map_page_html(sample_page("BA-123AB", "???"), &kLibrary);
    EXPECT_EQ(count(html, "<svg id=\"sketch\""), 1u);
    EXPECT_EQ(count(html, "class=\"track business\""), 1u);
    EXPECT_EQ(count(html, "class=\"track private\""), 1u);
    EXPECT_EQ(count(html, "<g class=\"stop\">"), 1u);
    EXPECT_NE(html.find("<title>BA-123AB – nedeľa 15.03.2009"), std::string::npos);
    // The last business record is record 19, 190 s after 08:00:00, at 08:03:10. Departing at
    // 09:00:00 gives 3600 - 190 = 3410 s, which the table shows as 0:56:50.
    EXPECT_NE(html.find("<td class=\"num\">1</td><td>08:03:10</td><td>09:00:00</td><td>0:56:50</td>"), std::string::npos);
}

TEST(MapPage, TheKeyChoosesTheMapLibrary) {
    const std::string leaflet = map_page_html(sample_page("A", "???"), &kLibrary);
    EXPECT_NE(leaflet.find("/*LEAFLET-SCRIPT*/"), std::string::npos);
    EXPECT_NE(leaflet.find("/*LEAFLET-STYLE*/"), std::string::npos);
    EXPECT_EQ(leaflet.find("maps.googleapis.com"), std::string::npos);

    // This key switches the page to Google Maps. The key is percent-encoded into the script URL,
    // and that URL's own & is written as &amp; inside the attribute.
    const std::string google = map_page_html(sample_page("A", "k&y \"x\""), &kLibrary);
    EXPECT_EQ(google.find("/*LEAFLET-SCRIPT*/"), std::string::npos);
    EXPECT_NE(google.find("https://maps.googleapis.com/maps/api/js?key=k%26y%20%22x%22&amp;callback=initMap"),
              std::string::npos);

    // The tile source goes to Leaflet's script; with a key the page is Google's and names no tiles.
    EXPECT_NE(leaflet.find("\"tiles\":{\"url\":\"https://tile.openstreetmap.org/{z}/{x}/{y}.png\""), std::string::npos);
    EXPECT_NE(leaflet.find("\"needsReferer\":true"), std::string::npos);
    EXPECT_EQ(google.find("\"tiles\""), std::string::npos);

    // Without Leaflet's files, or with the tile source "none", and without a
    // key, the page keeps its sketch only.
    DayPage sketch_only = sample_page("A", "");
    // The tile source none leaves an empty url_template, so even with Leaflet's files at hand the
    // page has no map to build.
    sketch_only.tiles = tile_source("none", "", "");
    for (const std::string& bare : {map_page_html(sample_page("A", ""), nullptr), map_page_html(sketch_only, &kLibrary)}) {
        EXPECT_EQ(bare.find("id=\"map\""), std::string::npos);
        EXPECT_EQ(bare.find("/*LEAFLET-SCRIPT*/"), std::string::npos);
        EXPECT_NE(bare.find("<svg id=\"sketch\""), std::string::npos);
    }
}

TEST(MapPage, DataTextsCannotBecomeMarkup) {
    // The label and both tile texts try to close or open script elements. The page must hold none
    // of them as markup, and the label must appear escaped in the heading.
    DayPage page = sample_page("<script>alert(1)</script>&", "???");
    page.tiles = tile_source("https://t.example/{z}/{x}/{y}.png", "</script><script>alert(2)</script>", "</script>");
    const std::string html = map_page_html(page, &kLibrary);
    EXPECT_EQ(html.find("<script>alert"), std::string::npos);
    EXPECT_EQ(html.find("</script><script>"), std::string::npos);
    EXPECT_NE(html.find("<h1>&lt;script&gt;alert(1)&lt;/script&gt;&amp;</h1>"), std::string::npos);
}

// A default DayPage has no points, stops or key, yet it still renders, with its empty-day texts
// and no map element.
TEST(MapPage, ADayWithoutPointsStillGetsAPage) {
    DayPage page;
    page.vehicle_label = "A";
    const std::string html = map_page_html(page, &kLibrary);
    EXPECT_NE(html.find("Žiadne platné záznamy"), std::string::npos);
    EXPECT_NE(html.find("Žiadne zastavenia."), std::string::npos);
    EXPECT_EQ(html.find("id=\"map\""), std::string::npos);
}
