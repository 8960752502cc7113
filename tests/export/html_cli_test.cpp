// `tripdesk export html` on a card folder made in the test: the pages of the
// selected days are written by the real converter and printed, nothing is
// opened, and a selection without days fails with the program's text.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/atomic_file.h"
#include "common/file_system.h"
#include "support/run_program.h"
#include "support/temp_folder.h"
#include "track/day_file_writer.h"

namespace fs = std::filesystem;
using namespace tripdesk;
using tripdesk::testing::CommandRun;

namespace {

// `arguments` is a command line for the shell.
CommandRun tripdesk_cli(const std::string& arguments) {
    return tripdesk::testing::run_shell(std::string(TRIPDESK_BIN_DIR) + "/tripdesk " + arguments);
}

// Each test gets its own card folder holding the day files of 14, 15 and 16 March 2009 and an
// image info file, plus an empty home for the program's settings; pages are written to dir_/pages,
// which does not exist until a run makes it.
class HtmlCli : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir_ / "card");
        fs::create_directories(dir_ / "home");
        // Each day gets 20 fixes one minute apart, 08:00 to 08:19, with the latitude rising 0.002
        // a fix, so the 08:05:00 window below still leaves fixes in every selected day.
        for (int day : {14, 15, 16}) {
            track::DayFileWriter writer(track::kMarkerWithKey);
            for (int i = 0; i < 20; ++i) {
                writer.add(track::fix(day, 3, 2009).time(8, i, 0).speed(40).trian(4000).lat(48.1f + 0.002f * i).lon(17.1f),
                           0);
            }
            writer.save((dir_ / "card" / track::day_file_name(day, 3, 9)).string());
        }
        // The first line, BA-123AB, is the label the expected page names below begin with.
        write_file_atomically((dir_ / "card" / "_image.inf").string(), "BA-123AB\r\n\r\n\r\n\r\n\r\n");
    }

    // Paths are wrapped in single quotes because the line goes through the shell. The trailing
    // space lets each test append its own options after the card folder.
    std::string base() const {
        return "--home '" + (dir_ / "home").string() + "' --set 'FRM_SETEXP.OutputDirHTML=" + (dir_ / "pages").string() +
               "' export html '" + (dir_ / "card").string() + "' ";
    }
    tripdesk::testing::TempFolder folder_;
    // folder_ is declared before dir_, so it is built first and path() is ready when dir_ is
    // initialised.
    const fs::path dir_ = folder_.path();
};

}  // namespace

// Day 14 lies before --from, so it gets no page. The printed list holds one page path per line, in
// date order, and nothing else.
TEST_F(HtmlCli, PrintsThePagesOfTheSelectedDays) {
    const CommandRun run = tripdesk_cli(base() + "--from 2009-03-15 --to 2009-03-16 --window 08:05:00-24:00:00");
    ASSERT_EQ(run.status, 0);
    const std::string pages = (dir_ / "pages").string();
    EXPECT_EQ(run.out, pages + "/BA-123AB_150309.html\n" + pages + "/BA-123AB_160309.html\n");
    const std::string html = read_whole_file(pages + "/BA-123AB_150309.html");
    EXPECT_NE(html.find("časové okno 08:05:00 – 24:00:00"), std::string::npos);
    EXPECT_FALSE(fs::exists(pages + "/BA-123AB_140309.html"));
}

// The statuses differ by cause: a range with no day files gives 1, a window that cannot be read
// (8-9) gives 2.
TEST_F(HtmlCli, FailsWithoutDaysOrWithABadWindow) {
    EXPECT_EQ(tripdesk_cli(base() + "--from 2009-04-01 --to 2009-04-30").status, 1);
    EXPECT_EQ(tripdesk_cli(base() + "--from 2009-03-15 --to 2009-03-16 --window 8-9").status, 2);
    // A window the converter refuses leaves the page missing: reported, not success.
    EXPECT_EQ(tripdesk_cli(base() + "--from 2009-03-15 --to 2009-03-15 --window 25:00:00-26:00:00").status, 1);
}

// Mail goes to port 1 on the loopback address, where nothing is expected to accept it, yet the
// page is still written and printed.
TEST_F(HtmlCli, AnEmailThatCannotGoOutFailsTheRunButKeepsThePages) {
    const CommandRun run = tripdesk_cli("--set FRM_SETEXP.EmailHTML=1 --set EMAIL.Host=127.0.0.1 --set EMAIL.Port=1 " +
                                    base() + "--from 2009-03-14 --to 2009-03-14");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, (dir_ / "pages").string() + "/BA-123AB_140309.html\n");
}

// Each run overwrites the same page of 15 March, so each check reads the result of the run just
// before it.
TEST_F(HtmlCli, TheTileSourceSettingsReachThePage) {
    const std::string page = (dir_ / "pages" / "BA-123AB_150309.html").string();
    const std::string day = "--from 2009-03-15 --to 2009-03-15";
    ASSERT_EQ(tripdesk_cli("--set FRM_SETEXP.MapTiles=none " + base() + day).status, 0);
    EXPECT_EQ(read_whole_file(page).find("id=\"map\""), std::string::npos);

    // The template, attribution and key reach the page's JSON unchanged, with {key} left in place.
    ASSERT_EQ(tripdesk_cli("--set 'FRM_SETEXP.MapTiles=https://t.example/{z}/{x}/{y}.png?k={key}' "
                           "--set 'FRM_SETEXP.MapTilesAttribution=© T' --set FRM_SETEXP.MapTilesKey=K1 " +
                           base() + day)
                  .status,
              0);
    EXPECT_NE(read_whole_file(page).find("\"tiles\":{\"url\":\"https://t.example/{z}/{x}/{y}.png?k={key}\","
                                         "\"attribution\":\"© T\",\"key\":\"K1\",\"needsReferer\":false}"),
              std::string::npos);

    // A template the page could not use: no page, and the run says so.
    EXPECT_EQ(tripdesk_cli("--set 'FRM_SETEXP.MapTiles=https://t.example/{z}/{x}.png' " + base() + day).status, 1);
}
