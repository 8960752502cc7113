// `tripdesk records`: the figures, the saves and the place search from the
// command line, against the same day file the window would show.
#include "common/file_system.h"
#include "support/run_program.h"
#include "support/temp_folder.h"
#include "track/day_file_writer.h"

#include <gtest/gtest.h>

using tripdesk::read_whole_file;
using tripdesk::testing::run_tripdesk;
using tripdesk::testing::TempFolder;
using tripdesk::track::DayFileWriter;
using tripdesk::track::fix;

namespace {

class RecordsCommandTest : public ::testing::Test {
protected:
    // Four records: 10:00:00, 9:59:59 with new_trip, 10:00:01 and 10:00:02; speeds 10, 20, 30 and
    // 41; satellites 3, 5, 8 and 8.
    RecordsCommandTest() {
        DayFileWriter day(tripdesk::track::kMarkerWithKey);
        day.add(fix(15, 3, 2009).time(10, 0, 0).sats(3).speed(10).lat(48.5f).lon(17.25f), 0x78563412);
        day.add(fix(15, 3, 2009).time(9, 59, 59).sats(5).speed(20).new_trip().lat(48.5f).lon(17.25f), 0x78563412);
        day.add(fix(15, 3, 2009).time(10, 0, 1).sats(8).speed(30).lat(48.5f).lon(17.25f), 0x78563412);
        day.add(fix(15, 3, 2009).time(10, 0, 2).sats(8).speed(41).lat(48.5f).lon(17.25f), 0x78563412);
        day_ = scratch_.file("150309.GPS");
        day.save(day_);
    }
    tripdesk::testing::CommandRun run(std::vector<std::string> args) {
        // Each run gets the test's own home folder, and the arguments follow the records command.
        args.insert(args.begin(), {"--home", scratch_.folder("home"), "records"});
        return run_tripdesk(args);
    }
    TempFolder scratch_;
    std::string day_;
};

TEST_F(RecordsCommandTest, PrintsTheSixFigures) {
    const auto r = run({day_});
    EXPECT_EQ(r.status, 0) << r.err;
    // From the fixture: 9:59:59 goes back once; speeds peak at 41 and average 101 / 4 = 25;
    // satellites average 6; one new_trip gives one split.
    EXPECT_EQ(r.out,
              "Otvorený súbor: 150309.GPS (4 zápisov)\n"
              "Podozrivé záznamy: 1 nájdených\n"
              "Výpadky GPS signálu: 1 výpadkov\n"
              "Priemerná kvalita signálu: 50.00 % (6 satelitov)\n"
              "Maximálna (priemerná) rýchlosť: 41 (25) km/h\n"
              "Počet rozdelení záznamu: 1 detekovaných\n");
}

TEST_F(RecordsCommandTest, JsonCarriesTheRowsAsCellTexts) {
    const auto r = run({day_, "--json"});
    EXPECT_EQ(r.status, 0) << r.err;
    // The figure is keyed by its label's name.
    EXPECT_NE(r.out.find("\"lbl_hodsg\":\"50.00 % (6 satelitov)\""), std::string::npos) << r.out;
    // Row two as cell texts: its time 09:59:59, five satellites, speed 20 and the key 0x78563412
    // as 12345678.
    EXPECT_NE(r.out.find("[\"00002\",\"15/03/09\",\"09:59:59\",\"3\",\"0\",\"1\",\"0\",\"5\",\"0\",\"20\",\"0\",\"0\","
                         "\"48.500000\",\"17.250000\",\"12345678\"]"),
              std::string::npos)
        << r.out;
}

TEST_F(RecordsCommandTest, SavesWithTheConfiguredSeparators) {
    auto r = run({"--csv", scratch_.file("out"), day_});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string csv = read_whole_file(scratch_.file("out.CSV"));
    // With the default separators the date comes out as 15/03/2009.
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")), "00001;15/03/2009;10:00:00;3;0;0;0;3;0;10;0;0;48.500000;17.250000");

    // The --set options go before "records", which run() cannot do.
    r = run_tripdesk({"--home", scratch_.folder("home"), "--set", "FRM_MAIN.CisloDel=,", "--set",
                      "FRM_MAIN.DatumDel=.", "records", day_, "--txt", scratch_.file("list.txt")});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string txt = read_whole_file(scratch_.file("list.txt.CSV"));
    // Altitude 0, longitude 17,250000 with the comma just set, course 0, tag 0, satellites 3,
    // speed 10.
    EXPECT_EQ(txt.substr(0, txt.find("\r\n")), "  0,000000  17,250000   0   0   3    10");
}

TEST_F(RecordsCommandTest, AMissingFileFails) {
    const auto r = run({scratch_.file("160309.GPS")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("[none]"), std::string::npos);
}

TEST_F(RecordsCommandTest, PlaceSearchNeedsRecordsAndAValidRow) {
    DayFileWriter(tripdesk::track::kMarkerWithKey).save(scratch_.file("010109.GPS"));
    // A header-only file has no records to search: status 1.
    auto r = run({scratch_.file("010109.GPS"), "--place", "1"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Error !!! No tracklog loaded ..."), std::string::npos);
    // Row 5 of four, and a row that is no number, both give status 2.
    EXPECT_EQ(run({day_, "--place", "5"}).status, 2);
    EXPECT_EQ(run({day_, "--place", "x"}).status, 2);
    // No place map in the logbook folder: the file looked for is named.
    r = run({"--place", "1", day_});
    // Here --place comes before the file, and status 1 is a failed search, not a usage error.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("MISTA.MAP"), std::string::npos) << r.err;
}

}  // namespace
