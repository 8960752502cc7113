// The conversion of the dump text into day files, read back through the
// track library.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "common/file_system.h"
#include "import/dump_conversion.h"
#include "support/files.h"
#include "support/recording_progress.h"
#include "support/temp_folder.h"
#include "track/day_file.h"

using namespace tripdesk;
using tripdesk::testing::RecordingProgress;
using tripdesk::testing::TempFolder;

namespace {

// The two header lines, GGA column names then RMC ones, that convert() puts before every body.
const char kHeaders[] =
    "Tag,$GPGGA,UTC(hhmmss.sss),Latitude,N/S,Longitude,E/W,Fix quality,Fix quality,Horizontal dilution of "
    "position,Altitude,Height of geoid,,Checksum\r\n"
    "Tag,$GPRMC,UTC(hhmmss.sss),A,Latitude,N/S,Longitude,E/W,Speed(knots),Course(degrees),Date(ddmmyy),,"
    "Checksum\r\n";

// The defaults make one untagged fix at 48°09' N, 17°06' E, moving due north at 10 knots.
struct Line {
    std::string tag = "---";
    std::string time = "080000";
    std::string date = "011226";
    std::string lat = "4809.0000";
    std::string ns = "N";
    std::string lon = "01706.0000";
    std::string ew = "E";
    std::string speed = "10.00";
    std::string course = "0.00";
};

// A GGA line (skipped by the conversion) and the RMC line of a fix.
std::string lines(const Line& l) {
    // Times get .000 appended and the GGA fields after the position are fixed, so fixes differ
    // only in the fields of Line.
    return l.tag + ",$GPGGA," + l.time + ".000," + l.lat + "," + l.ns + "," + l.lon + "," + l.ew +
           ",1,08,00.0,152.0,M,00.0,M,,*00\r\n" + l.tag + ",$GPRMC," + l.time + ".000,A," + l.lat + "," + l.ns + "," +
           l.lon + "," + l.ew + "," + l.speed + "," + l.course + "," + l.date + ",,*00\r\n";
}

// Most cases need only a time and a date; every other field keeps its default.
Line at(const std::string& time, const std::string& date = "011226") {
    Line l;
    l.time = time;
    l.date = date;
    return l;
}

class ConversionTest : public ::testing::Test {
protected:
    std::vector<std::string> convert(const std::string& body, import::ConversionOptions options = {}) {
        NoProgress progress;
        // Returns the names of the day files written, each once, in the order their days first
        // appear.
        return import::convert_dump_text(std::string(kHeaders) + body, folder_.path(), options, progress);
    }
    std::vector<track::Tgps_record> records(const std::string& name) {
        // Reads a day file back with the track library's default options.
        return track::read_records(folder_.file(name), track::DayFileOptions{});
    }
    TempFolder folder_;
};

TEST_F(ConversionTest, FixesOfTwoDaysGiveTwoFilesWithATripStartOnEach) {
    // Two fixes on each side of midnight: 23:59:58 and 23:59:59, then 00:00:01 and 00:00:02 with
    // the next day's date.
    const auto written =
        convert(lines(at("235958")) + lines(at("235959")) + lines(at("000001", "021226")) + lines(at("000002", "021226")));
    EXPECT_EQ(written, (std::vector<std::string>{"011226.gps", "021226.gps"}));
    const auto first = records("011226.gps");
    const auto second = records("021226.gps");
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 2u);
    // The first fix of each file is a trip start although only 2 s pass across midnight, below the
    // 20 s time rule.
    EXPECT_EQ(first[0].New, 1);
    EXPECT_EQ(first[1].New, 0);
    EXPECT_EQ(second[0].New, 1);
    EXPECT_EQ(second[1].New, 0);
    EXPECT_EQ(second[0].Day, 2);
    EXPECT_EQ(second[0].Hour, 0);
    EXPECT_EQ(second[0].Sec, 1);
    // The header the import writes.
    const std::string bytes = read_whole_file(folder_.file("021226.gps"));
    // The header is 32 bytes: eight fixed bytes, then 24 zero bytes.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x00\x33\x33\x33\x14\x10\x02\x20", 8));
    EXPECT_EQ(bytes.substr(8, 24), std::string(24, '\0'));
    // 32 + 2 * 20 = 72 bytes, the header and two 20-byte records.
    EXPECT_EQ(bytes.size(), 32u + 2 * 20);
}

// A dump whose dates go back (a clock glitch, a ring that wrapped) returns
// to a day it already wrote: that day keeps its earlier fixes too.
TEST_F(ConversionTest, ADayThatComesBackKeepsItsEarlierFixes) {
    // Day one at 10:00:00 and 10:00:01, day two at 11:00:00, then day one again at 12:00:00.
    const auto written = convert(lines(at("100000")) + lines(at("100001")) + lines(at("110000", "021226")) +
                                 lines(at("120000")));
    // The first day's file is named once although fixes for it come in two stretches.
    EXPECT_EQ(written, (std::vector<std::string>{"011226.gps", "021226.gps"}));
    const auto first = records("011226.gps");
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0].Hour, 10);
    EXPECT_EQ(first[1].Hour, 10);
    EXPECT_EQ(first[2].Hour, 12);
    EXPECT_EQ(first[2].New, 1);  // the return is a trip start, as any change of day
    EXPECT_EQ(records("021226.gps").size(), 1u);
}

TEST_F(ConversionTest, HeaderOnlyDumpGivesAnEmptyNoFixFile) {
    // With no fixes a single 32-byte file, header only, is written under this name.
    EXPECT_EQ(convert(""), std::vector<std::string>{"000000.gps"});
    EXPECT_EQ(read_whole_file(folder_.file("000000.gps")).size(), 32u);
}

TEST_F(ConversionTest, ReimportReplacesTheDay) {
    // Five records' worth of filler stands for an earlier import of the same day.
    tripdesk::testing::write_file(folder_.file("011226.gps"), std::string(32 + 20 * 5, 'x'));
    convert(lines(at("100000")));
    EXPECT_EQ(records("011226.gps").size(), 1u);
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()), std::filesystem::directory_iterator()), 1);
}

// The record keeps the year minus 2 in six bits, so 00 and 64 (01 and 65)
// share a field value; the day file's name and the day a fix belongs to
// follow the dump line's own year.
TEST_F(ConversionTest, DayFilesAreNamedWithTheYearOfTheDumpLine) {
    struct Year {
        const char* line_year;
        int field;
    };
    // Year minus 2 wraps modulo 64: 00 and 64 give 62, 01 and 65 give 63, 66 gives 0.
    const Year years[] = {{"00", 62}, {"01", 63}, {"64", 62}, {"65", 63}, {"66", 0}};
    std::string body;
    std::vector<std::string> expected_names;
    for (const Year& y : years) {
        body += lines(at("100000", std::string("0101") + y.line_year));
        expected_names.push_back(std::string("0101") + y.line_year + ".gps");
    }
    EXPECT_EQ(convert(body), expected_names);
    for (const Year& y : years) {
        const auto r = records(std::string("0101") + y.line_year + ".gps");
        ASSERT_EQ(r.size(), 1u) << y.line_year;
        EXPECT_EQ(r[0].Year, y.field) << y.line_year;
        // Each file's single fix is a trip start, being the first of its day.
        EXPECT_EQ(r[0].New, 1) << y.line_year;
    }
}

TEST_F(ConversionTest, FieldsOfTheRecord) {
    // One fix with every field set away from the defaults, then a second that differs only in
    // speed and course.
    Line l = at("171819", "311200");
    l.tag = "!!!";
    l.lat = "4809.1234";
    l.ns = "S";
    l.lon = "01706.0500";
    l.ew = "W";
    l.speed = "12.00";
    l.course = "2.50";
    Line m = at("171820", "311200");
    m.course = "3.50";
    m.speed = "0.27";  // 0.50004 km/h
    convert(lines(l) + lines(m));
    const auto r = records("311200.gps");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].Hour, 17);
    EXPECT_EQ(r[0].Min, 18);
    EXPECT_EQ(r[0].Sec, 19);
    EXPECT_EQ(r[0].Day, 31);
    EXPECT_EQ(r[0].Month, 12);
    EXPECT_EQ(r[0].Year, 62);  // the year 00 minus 2, in six bits
    EXPECT_EQ(r[0].Mod, 3);
    EXPECT_EQ(r[0].Sats, 9);
    EXPECT_EQ(r[0].Tag, 1);
    EXPECT_EQ(r[1].Tag, 0);
    // 12 knots times 1.852 is 22.224 km/h, stored whole as 22; 0.27 knots gives 0.50004 km/h,
    // which rounds up to 1.
    EXPECT_EQ(r[0].Speed, 22);  // 12 knots
    EXPECT_EQ(r[1].Speed, 1);
    EXPECT_EQ(r[0].Crs, 2);  // halves go to the even neighbour
    // 3.5 is a half too and goes up to 4, the even neighbour.
    EXPECT_EQ(r[1].Crs, 4);
    // S and W negate the value; the minutes part is divided by 60, so 4809.1234 S is -(48 +
    // 9.1234/60).
    EXPECT_FLOAT_EQ(r[0].Lat, -(48.0f + 9.1234f / 60.0f));
    EXPECT_FLOAT_EQ(r[0].Lon, -(17.0f + 6.05f / 60.0f));
    EXPECT_EQ(r[0].Alt, 0);
    EXPECT_EQ(r[0].Sukr, 0);
}

TEST_F(ConversionTest, AbsurdSpeedAndCourseGiveAnInvalidFixNotAFailure) {
    Line l = at("100000");
    // Values far beyond any field's range must not fail the conversion; the fix is stored but
    // marked invalid.
    l.speed = "99999999999999.5";
    l.course = "88888888888888";
    Line m = at("100001");
    m.speed = "-99999999999999";
    convert(lines(l) + lines(m) + lines(at("100002")));
    const auto r = records("011226.gps");
    ASSERT_EQ(r.size(), 3u);
    EXPECT_FALSE(r[0].Valid);
    EXPECT_GT(r[0].Speed, track::kMaxValidSpeed);
    EXPECT_TRUE(r[2].Valid);
    // The following default fix is valid again: 10 knots is 18.52 km/h, stored as 19.
    EXPECT_EQ(r[2].Speed, 19);
}

TEST_F(ConversionTest, WorkingHoursKeepTheLastHourWhole) {
    import::ConversionOptions o;
    o.working_hours_only = true;
    // Hours 7 to 17 are kept with all of hour 17, so 06:59:59 and 18:00:00 are dropped while
    // 07:00:00 and 17:59:59 stay.
    o.first_hour = 7;
    o.last_hour = 17;
    convert(lines(at("065959")) + lines(at("070000")) + lines(at("175959")) + lines(at("180000")), o);
    const auto r = records("011226.gps");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].Hour, 7);
    EXPECT_EQ(r[1].Hour, 17);
}

TEST_F(ConversionTest, DistanceStepsAndTheOneKilometreRule) {
    Line a = at("080000"), b = at("080001"), c = at("080002"), d = at("080003");
    a.lat = "4809.0000";
    b.lat = "4809.0600";  // 0.001 degree north: about 111 m
    c.lat = "4809.6000";  // 0.009 degree: about 1.0 km, just over
    d.lat = "4809.6600";
    // Multipliers 1 and 2 scale each step; 0 acts as 1, as k below reflects.
    for (double multiplier : {1.0, 2.0, 0.0}) {
        SCOPED_TRACE(multiplier);
        import::ConversionOptions o;
        o.multiplier = multiplier;
        convert(lines(a) + lines(b) + lines(c) + lines(d), o);
        const auto r = records("011226.gps");
        ASSERT_EQ(r.size(), 4u);
        const double k = multiplier == 0.0 ? 1.0 : multiplier;
        // An arc of 0.001 degree on a 6378 km sphere, in 0.1 m.
        const double step = 6378.0 * (0.001 * M_PI / 180.0) * 10000.0 * k;
        EXPECT_EQ(r[0].Trian, 0);
        EXPECT_NEAR(r[1].Trian, step, 2.0);
        // 0.009 degree is about 1.002 km, over the limit, so it counts as 0 and the next step is
        // measured from this fix, giving the usual step again.
        EXPECT_EQ(r[2].Trian, 0);  // more than 1 km
        EXPECT_NEAR(r[3].Trian, step, 2.0);
    }
}

TEST_F(ConversionTest, TimeModeStartsATripAfterTwentySeconds) {
    // Gaps of 19 s, 20 s and 1 s, then 30 s back in time to 08:00:10.
    convert(lines(at("080000")) + lines(at("080019")) + lines(at("080039")) + lines(at("080040")) +
            lines(at("080010")));
    const auto r = records("011226.gps");
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[1].New, 0);  // 19 s
    EXPECT_EQ(r[2].New, 1);  // 20 s
    EXPECT_EQ(r[3].New, 0);
    EXPECT_EQ(r[4].New, 1);  // 30 s back in time
}

TEST_F(ConversionTest, TagModeTakesTheTimeOfTheFixBeforeATag) {
    Line tagged = at("080500");
    // Both a numeric tag and !!! count as tagged; consecutive tagged fixes keep taking the time of
    // the last untagged fix, here 08:01.
    tagged.tag = "-42";
    Line marked = at("080600");
    marked.tag = "!!!";
    import::ConversionOptions o;
    o.tag_mode = true;
    // No time rule in tag mode: the 60 s pause starts nothing.
    convert(lines(at("080000")) + lines(at("080100")) + lines(tagged) + lines(marked) + lines(at("080700")), o);
    const auto r = records("011226.gps");
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[1].New, 0);
    EXPECT_EQ(r[2].Min, 1);  // the time of the fix before
    EXPECT_EQ(r[3].Min, 1);
    EXPECT_EQ(r[3].Tag, 1);
    EXPECT_EQ(r[4].New, 1);  // first untagged fix after tags
    EXPECT_EQ(r[4].Min, 7);
}

TEST_F(ConversionTest, ProgressFollowsTheFilePosition) {
    RecordingProgress progress;
    std::string body;
    // 100 fixes, the first 60 at 08:00:00 and the rest at 08:10:00, give enough text for several
    // progress reports.
    for (int i = 0; i < 100; ++i) body += lines(at("08" + std::string(i / 10 < 6 ? "0" : "1") + "000"));
    import::convert_dump_text(std::string(kHeaders) + body, folder_.path(), {}, progress);
    ASSERT_FALSE(progress.positions.empty());
    // Reported positions never go back and the last one is 100.
    EXPECT_TRUE(std::is_sorted(progress.positions.begin(), progress.positions.end()));
    EXPECT_EQ(progress.positions.back(), 100);
    EXPECT_GT(progress.pumps, 3);
}

}  // namespace
