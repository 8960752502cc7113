// `tripdesk map` run as a program over the journal's card: the picture's
// size and tiles, the tile cache between two runs, --offline, and what makes
// it refuse.
#include <gtest/gtest.h>

#include <sstream>

#include "support/files.h"
#include "support/journal_fixture.h"
#include "support/local_server.h"
#include "support/run_program.h"
#include "support/temp_folder.h"
#include "support/tile_pack.h"

using namespace tripdesk::testing;

namespace {

class MapCommand : public ::testing::Test {
protected:
    void SetUp() override { make_journal_card(card_); }

    // `tripdesk --home HOME [--set SETTING] ARGS...`
    CommandRun run(std::vector<std::string> args, const std::string& setting = {}) {
        if (!setting.empty()) args.insert(args.begin(), {"--set", setting});
        args.insert(args.begin(), {"--home", home_.path()});
        return run_tripdesk(args, {"XDG_CACHE_HOME=" + home_.folder("cache")});
    }
    std::vector<std::string> day_15(const std::string& out) {
        return {"map", card_.path(), "--from", "2009-03-15", "--to", "2009-03-15", "-o", out};
    }

    TempFolder card_, home_, out_;
};

size_t lines(const std::string& text) {
    size_t n = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) ++n;
    return n;
}

}  // namespace

TEST_F(MapCommand, DrawsTheTilesOfTheServerOnceAndFromTheCacheAfter) {
    TempFolder server_dir;
    ServerProcess server("tile_server.py", {"--log", server_dir.file("tiles.log")}, server_dir.path());
    const std::string tiles =
        "FRM_SETEXP.MapTiles=http://127.0.0.1:" + std::to_string(server.port()) + "/{z}/{x}/{y}.png";
    std::vector<std::string> args = day_15(out_.file("day.png"));
    args.insert(args.end(), {"--size", "320x240"});

    const CommandRun first = run(args, tiles);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, out_.file("day.png") + "\n");
    const std::string png = read_file(out_.file("day.png"));
    EXPECT_EQ(png_size(png), std::make_pair(320, 240));
    EXPECT_TRUE(near(png_pixel(png, 310, 60), {0x2f, 0x9e, 0x44}, 4));  // the server's green tile
    const size_t asked = lines(read_file(server_dir.file("tiles.log")));
    EXPECT_GT(asked, 0u);

    const CommandRun second = run(args, tiles);
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(lines(read_file(server_dir.file("tiles.log"))), asked);
    EXPECT_EQ(read_file(out_.file("day.png")), png);

    // --offline asks nothing: the same picture from the cache, and for tiles the cache
    // lacks (another size, other tiles) the grid.
    args.insert(args.end(), {"--offline"});
    ASSERT_EQ(run(args, tiles).status, 0);
    EXPECT_EQ(read_file(out_.file("day.png")), png);
    args[args.size() - 2] = "1600x1200";
    const CommandRun offline = run(args, tiles);
    ASSERT_EQ(offline.status, 0) << offline.err;
    EXPECT_EQ(lines(read_file(server_dir.file("tiles.log"))), asked);
    EXPECT_EQ(png_size(read_file(out_.file("day.png"))), std::make_pair(1600, 1200));
}

TEST_F(MapCommand, RefusesASelectionWithoutPositionAndBadArguments) {
    // 16 March holds records whose times are all broken: no point to draw.
    const CommandRun none =
        run({"map", card_.path(), "--from", "2009-03-16", "--to", "2009-03-16", "-o", out_.file("x.png")});
    EXPECT_EQ(none.status, 1);
    EXPECT_TRUE(none.err.ends_with("\nVo vybraných jazdách nie je žiadna platná poloha !!!\n")) << none.err;
    EXPECT_FALSE(std::filesystem::exists(out_.file("x.png")));

    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{"--size", "100"}, {"--size", "8x8"}, {"--size", "9000x100"}, {"--size", "10x-1"}}) {
        std::vector<std::string> args = day_15(out_.file("x.png"));
        args.insert(args.end(), extra.begin(), extra.end());
        EXPECT_EQ(run(args).status, 2) << extra[1];
    }
    EXPECT_EQ(run({"map", card_.path(), "--from", "2009-03-15", "--to", "2009-03-15"}).status, 2);
    EXPECT_FALSE(std::filesystem::exists(out_.file("x.png")));
}
