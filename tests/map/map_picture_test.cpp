// The map drawn from an offline tile pack and read back: the pack's rows in
// TMS order, PNG and JPEG tiles, a missing tile, a damaged pack (a notice,
// the track still drawn), the pack's own credit, and where the track and its
// colours land.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>

#include "support/files.h"
#include "common/printable_utf8.h"
#include "map/attribution.h"
#include "map/map_picture.h"
#include "map/map_renderer.h"
#include "map/map_tile_sources.h"
#include "map/mbtiles.h"
#include "map/tile_image.h"
#include "support/day_drive.h"
#include "support/recording_progress.h"
#include "support/temp_folder.h"
#include "support/tile_pack.h"
#include "track/track_colours.h"

using namespace tripdesk;
using namespace tripdesk::map;
using namespace tripdesk::testing;

namespace {

constexpr Colour kGreen{0x2f, 0x9e, 0x44};
constexpr Colour kSand{0xd9, 0xc2, 0x8f};

// One business trip east, then a private trip north, in one day file's bytes.
MapTracks business_then_private() {
    const std::vector<track::Tgps_record> records =
        drive({{8 * 3600, 30, 60, false, 0.0, 0.002}, {9 * 3600, 30, 60, true, 0.002, 0.0}});
    TempFolder dir;
    save_day(dir.file("150309.GPS"), records);
    MapTracks tracks;
    add_day(tracks, "150309.GPS", read_file(dir.file("150309.GPS")), {});
    return tracks;
}

// A pack with every tile the picture of `tracks` shows, in one colour.
void pack_for(const std::string& path, const MapTracks& tracks, const MapPicture& picture, const std::string& image,
              const std::vector<std::pair<std::string, std::string>>& metadata = {}) {
    std::vector<PackTile> tiles;
    for (const TileKey& k : visible_tiles(fit_view(tracks.bounds, picture.width, picture.height)))
        tiles.push_back({k.z, k.x, k.y, image});
    make_tile_pack(path, tiles, metadata);
}

std::unique_ptr<TileChain> pack_only(const std::string& path, const std::string& credit = {}) {
    MapSettings s;
    s.tiles_file = path;
    s.tiles = "none";
    s.attribution = credit;
    return map_tile_sources(s, {});
}

// The picture point of a trip's middle point.
std::pair<int, int> middle_of(const MapTracks& tracks, size_t trip, const MapPicture& picture) {
    const MapView view = fit_view(tracks.bounds, picture.width, picture.height);
    const WorldPoint w = tracks.trips[trip].world[tracks.trips[trip].world.size() / 2];
    return {static_cast<int>(std::lround(view.px(w))), static_cast<int>(std::lround(view.py(w)))};
}

}  // namespace

TEST(MbTiles, RowsCountFromTheSouthAndMissingTilesAreEmpty) {
    TempFolder dir;
    const std::string north_west = png_tile(kGreen), south_west = png_tile(kSand);
    make_tile_pack(dir.file("pack.mbtiles"), {{1, 0, 0, north_west}, {1, 0, 1, south_west}});
    {
        // The file's own rows, as another tool would write them.
        store::Database db(dir.file("pack.mbtiles"), store::Database::Mode::read_only, 100);
        store::Statement q = db.prepare("SELECT tile_row FROM tiles WHERE tile_data = CAST(? AS BLOB)");
        q.bind(1, std::string_view(north_west));
        ASSERT_TRUE(q.step());
        EXPECT_EQ(q.integer(0), 1);
    }
    MbTiles pack(dir.file("pack.mbtiles"));
    EXPECT_EQ(pack.tile({1, 0, 0}), north_west);
    EXPECT_EQ(pack.tile({1, 0, 1}), south_west);
    EXPECT_EQ(pack.tile({1, 1, 0}), "");
    EXPECT_EQ(pack.tile({2, 0, 0}), "");
    EXPECT_EQ(pack.note(), "");
}

// The credit a map of the pack prints: the pack's own (its metadata's
// "attribution", markup made plain text) in place of the settings' one;
// the settings' one where the pack names none or cannot be read.
TEST(MbTiles, ThePacksOwnCreditReplacesTheSettingsOne) {
    TempFolder dir;
    const std::string tile = png_tile(kGreen);
    const std::string long_credit = "\x1b]0;title\x07\xff " + std::string(300, 'x');
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> metadata;
        std::string credit;
    };
    const Case cases[] = {
        {"own.mbtiles", {{"attribution", "<a href=\"https://maps.example/\">&copy; Pack makers</a> &amp; friends"}},
         "© Pack makers & friends"},
        {"none.mbtiles", {{"description", "no credit here"}}, "© Server"},
        {"empty.mbtiles", {{"attribution", "  <b></b> "}}, "© Server"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make_tile_pack(dir.file(c.name), {{1, 0, 0, tile}}, c.metadata);
        EXPECT_EQ(pack_only(dir.file(c.name), "© Server")->attribution(), c.credit);
    }
    // Without a metadata table the tiles still serve.
    make_tile_pack(dir.file("bare.mbtiles"), {{1, 0, 0, tile}});
    store::Database(dir.file("bare.mbtiles"), store::Database::Mode::read_write_create, 100).exec("DROP TABLE metadata");
    const auto bare = pack_only(dir.file("bare.mbtiles"), "© Server");
    EXPECT_EQ(bare->tiles({{1, 0, 0}})[0], tile);
    EXPECT_EQ(bare->attribution(), "© Server");
    EXPECT_EQ(bare->note(), "");
    write_file(dir.file("damaged.mbtiles"), std::string(4096, 'x'));
    EXPECT_EQ(pack_only(dir.file("damaged.mbtiles"), "© Server")->attribution(), "© Server");

    // Whatever a pack holds, the map prints one line of valid text.
    make_tile_pack(dir.file("hostile.mbtiles"), {{1, 0, 0, tile}}, {{"attribution", long_credit}});
    const std::string credit = pack_only(dir.file("hostile.mbtiles"))->attribution();
    EXPECT_EQ(printable_utf8(credit), credit);
    EXPECT_TRUE(credit.ends_with("xxx…")) << credit;
    EXPECT_EQ(credit.find('\x1b'), std::string::npos);
    size_t characters = 0;
    for (const char byte : credit) characters += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    EXPECT_EQ(characters, kMaxCreditCharacters);
}

TEST(TileImage, PngAndJpegDecodeToTheirColourAndOtherBytesToNothing) {
    for (const std::string& bytes : {png_tile(kGreen), jpeg_tile(kGreen)}) {
        Surface s = decode_tile(bytes);
        ASSERT_TRUE(s);
        EXPECT_EQ(cairo_image_surface_get_width(s.get()), 256);
        cairo_surface_flush(s.get());
        const auto* px = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s.get()));
        const Colour c{uint8_t(px[300] >> 16), uint8_t(px[300] >> 8), uint8_t(px[300])};
        EXPECT_TRUE(near(c, kGreen, 4)) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
    const std::string png = png_tile(kGreen);
    const std::string jpeg = jpeg_tile(kGreen);
    // A picture wider than any tile is none either (one claiming tens of
    // thousands of pixels a side would take gigabytes decoded).
    cairo_surface_t* wide = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4097, 2);
    std::string wide_png;
    cairo_surface_write_to_png_stream(
        wide,
        [](void* out, const unsigned char* data, unsigned int length) {
            static_cast<std::string*>(out)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &wide_png);
    cairo_surface_destroy(wide);
    ASSERT_EQ(png_size(wide_png), std::make_pair(4097, 2));
    for (const std::string& broken : {std::string(), std::string("<html>blocked</html>"), png.substr(0, png.size() / 2),
                                      jpeg.substr(0, 40), png.substr(0, 20), wide_png})
        EXPECT_FALSE(decode_tile(broken)) << broken.size();
}

TEST(MapPicture, TilesFromThePackUnderTheTripsInTheirColours) {
    TempFolder dir;
    const MapTracks tracks = business_then_private();
    ASSERT_EQ(tracks.trips.size(), 2u);
    const MapPicture picture{640, 480};
    for (const bool jpeg : {false, true}) {
        SCOPED_TRACE(jpeg ? "JPEG tiles" : "PNG tiles");
        const std::string path = dir.file(jpeg ? "jpeg.mbtiles" : "png.mbtiles");
        pack_for(path, tracks, picture, jpeg ? jpeg_tile(kSand) : png_tile(kSand));
        std::string note;
        const auto tiles = pack_only(path);
        const std::string png = map_png(tracks, picture, tiles.get(), note);
        EXPECT_EQ(note, "");
        EXPECT_EQ(png_size(png), std::make_pair(640, 480));
        EXPECT_TRUE(near(png_pixel(png, 600, 60), kSand, 6));  // a corner away from the track
        const auto [bx, by] = middle_of(tracks, 0, picture);
        EXPECT_TRUE(near(png_pixel(png, bx, by), colour_of(track::kBusinessColour), 40));
        const auto [px, py] = middle_of(tracks, 1, picture);
        EXPECT_TRUE(near(png_pixel(png, px, py), colour_of(track::kPrivateColour), 40));
    }
}

// The chain's credit is what the picture prints in its bottom right corner,
// on a light box over the tiles.
TEST(MapPicture, ThePackCreditIsPrintedOverTheTiles) {
    TempFolder dir;
    const MapTracks tracks = business_then_private();
    const MapPicture picture{640, 480};
    for (const bool credited : {false, true}) {
        SCOPED_TRACE(credited ? "with a credit" : "without");
        const std::string path = dir.file(credited ? "credited.mbtiles" : "plain.mbtiles");
        std::vector<std::pair<std::string, std::string>> metadata;
        if (credited) metadata.push_back({"attribution", "© Pack makers"});
        pack_for(path, tracks, picture, png_tile(kSand), metadata);
        std::string note;
        const std::string png = map_png(tracks, picture, pack_only(path).get(), note);
        const Colour corner = png_pixel(png, 637, 470);
        EXPECT_EQ(near(corner, kSand, 6), !credited) << int(corner.r) << "," << int(corner.g) << "," << int(corner.b);
    }
}

// A pack whose tiles are a view that never ends (a recursive query without
// a bound) is given up after a while like a damaged one.
TEST(MapPicture, ADamagedOrMissingPackGivesANoticeAndStillTheTrack) {
    TempFolder dir;
    write_file(dir.file("damaged.mbtiles"), std::string(4096, 'x'));
    store::Database(dir.file("endless.mbtiles"), store::Database::Mode::read_write_create, 100)
        .exec("CREATE VIEW tiles AS WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n)"
              " SELECT i % 20 AS zoom_level, i / 3 AS tile_column, -1 - i AS tile_row, NULL AS tile_data FROM n");
    const MapTracks tracks = business_then_private();
    const MapPicture picture{400, 300};
    for (const std::string name : {"damaged.mbtiles", "missing.mbtiles", "endless.mbtiles"}) {
        SCOPED_TRACE(name);
        std::string note;
        const auto tiles = pack_only(dir.file(name));
        const std::string png = map_png(tracks, picture, tiles.get(), note);
        EXPECT_NE(note.find("Balík dlaždíc " + dir.file(name) + " sa nedá čítať"), std::string::npos) << note;
        const auto [x, y] = middle_of(tracks, 0, picture);
        EXPECT_TRUE(near(png_pixel(png, x, y), colour_of(track::kBusinessColour), 40));
    }
}

TEST(MapPicture, WithoutTilesTheTrackLiesOnAPlainBackground) {
    const MapTracks tracks = business_then_private();
    const MapPicture picture{400, 300};
    std::string note;
    const std::string png = map_png(tracks, picture, nullptr, note);
    const auto [x, y] = middle_of(tracks, 1, picture);
    EXPECT_TRUE(near(png_pixel(png, x, y), colour_of(track::kPrivateColour), 40));
    const Colour corner = png_pixel(png, 390, 5);  // background, unless a grid line passes there
    EXPECT_TRUE(near(corner, colour_of("#e9ecef"), 4) || near(corner, colour_of("#adb5bd"), 40));
}

TEST(MapTracks, TripsSplitAtTheNewTripFlagAndAtBusinessPrivateChanges) {
    const std::vector<track::Tgps_record> records = drive({{8 * 3600, 10, 60, false, 0.0, 0.002},
                                                           {9 * 3600, 10, 60, false, 0.002, 0.0},
                                                           {10 * 3600, 10, 60, true, 0.0, -0.002}});
    TempFolder dir;
    save_day(dir.file("150309.GPS"), records);
    RecordingProgress progress;
    const MapTracks tracks = load_map_tracks(dir.path(), {"150309.GPS"}, {}, progress);
    ASSERT_EQ(tracks.trips.size(), 3u);
    EXPECT_STREQ(tracks.trips[0].colour, track::kBusinessColour);
    EXPECT_STRNE(tracks.trips[1].colour, track::kBusinessColour);
    EXPECT_STRNE(tracks.trips[1].colour, track::kPrivateColour);
    EXPECT_STREQ(tracks.trips[2].colour, track::kPrivateColour);
    EXPECT_EQ(tracks.trips[0].points.size() + tracks.trips[1].points.size() + tracks.trips[2].points.size(), 30u);
}
