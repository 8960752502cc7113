// The GPX export: the whole document, the point rules, and every file it
// writes read back by GPSBabel and checked well-formed by xmllint.
#include "export/gpx/gpx_export.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>

#include "common/atomic_file.h"
#include "common/file_system.h"
#include "common/io_error.h"
#include "export/gpx/xml_text.h"
#include "support/files.h"
#include "support/recording_progress.h"
#include "support/run_program.h"
#include "support/temp_folder.h"
#include "track/day_file_writer.h"

using namespace tripdesk;
using tripdesk::gpx::GpxExportOptions;
using tripdesk::testing::folder_entries;
using tripdesk::testing::RecordingProgress;
using tripdesk::testing::run_program;
using tripdesk::testing::TempFolder;
using tripdesk::track::DayFileWriter;
using tripdesk::track::Fix;

namespace {

// Positions that PointRules expects to be left out: NaN fails the validity rule, while infinity
// passes it but still lies on no map and gives no point.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

Fix at(int h, int m, int s) {
    return track::fix(15, 3, 2009).time(h, m, s).speed(50).course(90).trian(1000).lon(17.125f).lat(48.5f);
}

// Every text between `open` and `close`, in order.
std::vector<std::string> between(const std::string& text, const std::string& open, const std::string& close) {
    std::vector<std::string> found;
    // The search resumes at the close text after each match, so matches never overlap, and a
    // missing close ends the scan with what was found so far. For example, between("<a>1</a><a>2",
    // "<a>", "</a>") gives {"1"}.
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
        at += open.size();
        const size_t end = text.find(close, at);
        if (end == std::string::npos) break;
        found.push_back(text.substr(at, end - at));
        at = end;
    }
    return found;
}

// Every track point of a GPX text as "lat lon time" with 7 decimals, as
// GPSBabel and we both can write it.
std::vector<std::string> points_of(const std::string& gpx) {
    std::vector<std::string> points;
    for (const std::string& point : between(gpx, "<trkpt ", "</trkpt>")) {
        // Reading lat and lon back as numbers and printing them with %.7f lets two writers agree
        // even when one writes "48.5" and the other "48.5000000". If a trkpt lacks the attribute,
        // at(0) throws, which fails the test.
        const double lat = std::strtod(between(point, "lat=\"", "\"").at(0).c_str(), nullptr);
        const double lon = std::strtod(between(point, "lon=\"", "\"").at(0).c_str(), nullptr);
        const std::vector<std::string> time = between(point, "<time>", "</time>");
        char text[64];
        std::snprintf(text, sizeof text, "%.7f %.7f ", lat, lon);
        // A point without <time> gets "-", so two lists still line up point by point.
        points.push_back(text + (time.empty() ? std::string("-") : time[0]));
    }
    return points;
}

// "name type: HH:MM:SS ..." per track of our own output, a point without a
// time as "-".
std::vector<std::string> tracks_of(const std::string& gpx) {
    std::vector<std::string> tracks;
    for (const std::string& trk : between(gpx, "<trk>", "</trk>")) {
        // Each track must have a <name> and a <type>, or at(0) throws. The first <name> inside
        // <trk> belongs to the track, since our points carry none.
        std::string line = between(trk, "<name>", "</name>").at(0) + " " + between(trk, "<type>", "</type>").at(0) + ":";
        for (const std::string& point : between(trk, "<trkpt ", "</trkpt>")) {
            const std::vector<std::string> time = between(point, "<time>", "</time>");
            // Characters 11 to 18 of "2009-03-15T08:00:00Z" are "08:00:00", the clock time in UTC.
            // The date is dropped, so points on different days show only their times.
            line += " " + (time.empty() ? std::string("-") : time[0].substr(11, 8));
        }
        tracks.push_back(line);
    }
    return tracks;
}

// This is the expected text of one exported point, indented six spaces as inside <trkseg>. Every
// argument is pasted verbatim, so callers pass numbers already formatted.
std::string trkpt(const char* lat, const char* lon, const char* time, const char* speed, const char* course) {
    return std::string("      <trkpt lat=\"") + lat + "\" lon=\"" + lon + "\"><time>" + time +
           "</time><extensions><gpxtpx:TrackPointExtension><gpxtpx:speed>" + speed +
           "</gpxtpx:speed><gpxtpx:course>" + course +
           "</gpxtpx:course></gpxtpx:TrackPointExtension></extensions></trkpt>\n";
}

class GpxExportTest : public ::testing::Test {
protected:
    // Day files go into a "card" subfolder of the scratch folder, kept apart from the output;
    // AfailedExportKeepsThePreviousFile relies on this when it lists the scratch folder.
    GpxExportTest() { card_ = scratch_.folder("card"); }

    void save(const DayFileWriter& f, const std::string& name) { f.save(card_ + "/" + name); }

    // These are options for one vehicle whose day files are read from card_. The output path has
    // no extension, and run expects the result at "out.GPX", so the exporter adds it.
    GpxExportOptions options(std::vector<std::string> day_files) {
        GpxExportOptions o;
        o.drive_folder = card_;
        o.day_files = std::move(day_files);
        o.vehicle_label = "BA-123AB";
        o.period = "od 15-03-09 do 15-03-09";
        o.output_path = scratch_.file("out");
        return o;
    }

    // Exports, then has xmllint and GPSBabel read the file: it must be
    // well-formed, and GPSBabel must find our tracks and points.
    std::string run(const GpxExportOptions& o) {
        // Progress must show one title, a maximum and a step count both equal to the number of day
        // files, and the final status.
        RecordingProgress progress;
        const gpx::GpxExportResult result = gpx::export_gpx(o, progress);
        EXPECT_EQ(result.path, scratch_.file("out.GPX"));
        EXPECT_EQ(progress.titles, std::vector<std::string>{"Export záznamov do GPX ..."});
        EXPECT_EQ(progress.last_maximum(), static_cast<int>(o.day_files.size()));
        EXPECT_EQ(progress.steps, static_cast<int>(o.day_files.size()));
        EXPECT_EQ(progress.statuses.back(), " - exportovanie záznamov do GPX dokončené ...");
        const std::string gpx = read_whole_file(result.path);
        // With --noout, xmllint prints nothing and exits with 0 only for a well-formed file.
        EXPECT_EQ(run_program("/usr/bin/xmllint", {"--noout", result.path}).status, 0);
        const std::string reread = scratch_.file("gpsbabel.gpx");
        // With -t, GPSBabel keeps tracks only and rewrites our file as GPX 1.1 into reread. That
        // copy is then compared with ours track by track and point by point.
        const int babel_status =
            run_program("/usr/bin/gpsbabel", {"-t", "-i", "gpx", "-f", result.path, "-o", "gpx,gpxver=1.1", "-F", reread})
                .status;
        EXPECT_EQ(babel_status, 0);
        // Without GPSBabel's file there is nothing to compare, and the failed status is already
        // recorded.
        if (babel_status != 0) return gpx;
        const std::string babel = read_whole_file(reread);
        // GPSBabel's track count and our own point count must match what export_gpx reports in its
        // result.
        EXPECT_EQ(between(babel, "<trk>", "</trk>").size(), static_cast<size_t>(result.tracks));
        EXPECT_EQ(points_of(gpx).size(), static_cast<size_t>(result.points));
        // Both lists go through points_of, so they match when the coordinates agree to seven
        // decimals and the time texts are identical.
        EXPECT_EQ(points_of(babel), points_of(gpx));
        return gpx;
    }

    TempFolder scratch_;
    std::string card_;
};

}  // namespace

TEST_F(GpxExportTest, WritesTheWholeDocument) {
    DayFileWriter first(track::kMarkerWithKey);
    // Each record of the first file carries a key. The third record is private, and that alone
    // starts a new track typed private at 08:01:00, without new_trip.
    first.add(at(8, 0, 0), 0x78563412)
        .add(at(8, 0, 5).speed(36).course(180).lon(17.25f).lat(48.625f), 0x78563412)
        .add(at(8, 1, 0).priv().speed(72).course(0).lon(17.5f).lat(48.75f), 0x78563412);
    save(first, "150309.GPS");
    DayFileWriter second(track::kMarkerImported);
    // This imported-marker file holds one record at the last second of its day, in the southern
    // and western hemispheres, so negative coordinates and course 359 are checked.
    second.add(track::fix(16, 3, 2009).time(23, 59, 59).speed(0).course(359).lon(-0.5f).lat(-33.875f));
    save(second, "160309.gps");  // found whatever the letter case

    GpxExportOptions o = options({"150309.GPS", "160309.GPS"});
    // The label's &, < and > must come out escaped in <name>, and the period goes to <desc> as
    // given.
    o.vehicle_label = "BA-123AB & <x>";
    o.period = "od 15-03-09 do 16-03-09";
    // Speeds 50, 36, 72 and 0 appear as 13.89, 10.00, 20.00 and 0.00, each divided by 3.6. Without
    // a zone, names carry +00:00 and times end in Z. The two files become one document in the
    // order listed.
    EXPECT_EQ(run(o),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<gpx version=\"1.1\" creator=\"MARVEK7 Tripdesk\" xmlns=\"http://www.topografix.com/GPX/1/1\" "
              "xmlns:gpxtpx=\"http://www.garmin.com/xmlschemas/TrackPointExtension/v2\" "
              "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\""
              "http://www.topografix.com/GPX/1/1 http://www.topografix.com/GPX/1/1/gpx.xsd "
              "http://www.garmin.com/xmlschemas/TrackPointExtension/v2 "
              "http://www.garmin.com/xmlschemas/TrackPointExtensionv2.xsd\">\n"
              "  <metadata>\n    <name>BA-123AB &amp; &lt;x&gt;</name>\n    <desc>od 15-03-09 do 16-03-09</desc>\n"
              "  </metadata>\n"
              "  <trk>\n    <name>15.03.2009 08:00:00 +00:00</name>\n    <type>business</type>\n    <trkseg>\n" +
                  trkpt("48.5000000", "17.1250000", "2009-03-15T08:00:00Z", "13.89", "90") +
                  trkpt("48.6250000", "17.2500000", "2009-03-15T08:00:05Z", "10.00", "180") +
                  "    </trkseg>\n  </trk>\n"
                  "  <trk>\n    <name>15.03.2009 08:01:00 +00:00</name>\n    <type>private</type>\n    <trkseg>\n" +
                  trkpt("48.7500000", "17.5000000", "2009-03-15T08:01:00Z", "20.00", "0") +
                  "    </trkseg>\n  </trk>\n"
                  "  <trk>\n    <name>16.03.2009 23:59:59 +00:00</name>\n    <type>business</type>\n    <trkseg>\n" +
                  trkpt("-33.8750000", "-0.5000000", "2009-03-16T23:59:59Z", "0.00", "359") +
                  "    </trkseg>\n  </trk>\n"
                  "</gpx>\n");
}

// The journal's entries type the trips and fill their <desc>; names give
// the local time with the zone's offset; points with an altitude have <ele>.
TEST_F(GpxExportTest, TracksFollowTheJournalWithLocalNamesAndHeights) {
    DayFileWriter day(track::kMarkerWithKey);
    // The zone's offset in the names is +01:00, so 22:40:00 is named 23:40:00, and 23:00:00
    // becomes 00:00:00 on 16.03.2009. Meanwhile <time>, and so tracks_of, stays in UTC.
    day.add(at(22, 40, 0).alt(152), 0x78563412)
        .add(at(22, 41, 0).alt(0).lat(48.6f), 0x78563412)  // no altitude
        .add(at(23, 0, 0).new_trip().lat(48.7f), 0x78563412)
        .add(at(23, 30, 0).new_trip().priv().lat(48.8f), 0x78563412);
    save(day, "150309.GPS");
    GpxExportOptions o = options({"150309.GPS"});
    o.zone = TimeZone::load("Europe/Bratislava");
    const CalendarDate mar15{std::chrono::year(2009), std::chrono::month(3), std::chrono::day(15)};
    // Entries are keyed by date and a number. Markup in an entry's text is escaped in that trip's
    // <desc>, and the empty text of the other entry adds no <desc>.
    o.journal_entries.values[{mar15, 1}] = {"Porada <u klienta>", true};  // corrected to private
    o.journal_entries.values[{mar15, 4}] = {"", false};                   // recorded private, corrected to business
    const std::string gpx = run(o);
    EXPECT_EQ(tracks_of(gpx), (std::vector<std::string>{"15.03.2009 23:40:00 +01:00 private: 22:40:00 22:41:00",
                                                        "16.03.2009 00:00:00 +01:00 business: 23:00:00",
                                                        "16.03.2009 00:30:00 +01:00 business: 23:30:00"}));
    // The first <desc> is the metadata period; only the first trip adds one of its own.
    EXPECT_EQ(between(gpx, "<desc>", "</desc>"),
              (std::vector<std::string>{"od 15-03-09 do 15-03-09", "Porada &lt;u klienta&gt;"}));
    // Only the record with altitude 152 gives <ele>; records built by at() set no altitude.
    EXPECT_EQ(between(gpx, "<ele>", "</ele>"), std::vector<std::string>{"152"});

    // The second run reuses o, so the corrected flags decide. The first trip, corrected to
    // private, is dropped, while the 23:30 trip, recorded private, stays as business.
    o.skip_private = true;  // by the corrected flags
    EXPECT_EQ(tracks_of(run(o)), (std::vector<std::string>{"16.03.2009 00:00:00 +01:00 business: 23:00:00",
                                                           "16.03.2009 00:30:00 +01:00 business: 23:30:00"}));
}

// In the broken-time case, 08:30:00 is earlier than the preceding 08:60:00 and is dropped, while
// 09:00:01 is later and kept. A speed above 250 neither becomes a point nor starts a trip, so the
// track is named after 08:00:01.
TEST_F(GpxExportTest, PointRules) {
    struct Case {
        const char* what;
        std::vector<Fix> records;
        std::vector<std::string> tracks;
        // A case uses the keyed marker and keeps private trips unless it says otherwise.
        uint32_t marker = track::kMarkerWithKey;
        bool skip_private = false;
    } cases[] = {
        {"speed 251 is no point and starts no trip; 250 is a point",
         {at(8, 0, 0).speed(251), at(8, 0, 1).speed(250)},
         {"15.03.2009 08:00:01 +00:00 business: 08:00:01"}},
        {"a broken time is no point, but later records are compared with it",
         {at(8, 0, 0), at(8, 60, 0), at(8, 30, 0), at(9, 0, 1)},
         {"15.03.2009 08:00:00 +00:00 business: 08:00:00 09:00:01"}},
        {"a NaN position is no point; the track is named after its first point",
         {at(8, 0, 0).lon(kNaN), at(8, 0, 5), at(8, 0, 6).lat(kNaN)},
         {"15.03.2009 08:00:05 +00:00 business: 08:00:05"}},
        {"an infinite position passes the validity rule but lies on no map",
         {at(8, 0, 0).lat(kInfinity), at(8, 0, 5).lon(-kInfinity), at(8, 0, 6)},
         {"15.03.2009 08:00:06 +00:00 business: 08:00:06"}},
        {"a time going back is no point; the next is compared with it",
         {at(8, 0, 10), at(8, 0, 5), at(8, 0, 7), at(8, 0, 7)},
         {"15.03.2009 08:00:10 +00:00 business: 08:00:10 08:00:07 08:00:07"}},
        {"the day's first record is compared with 00:00:00",
         {at(0, 0, 0), at(0, 0, 0)},
         {"15.03.2009 00:00:00 +00:00 business: 00:00:00 00:00:00"}},
        {"20-byte records",
         {at(8, 0, 0), at(8, 0, 5).new_trip()},
         {"15.03.2009 08:00:00 +00:00 business: 08:00:00", "15.03.2009 08:00:05 +00:00 business: 08:00:05"},
         track::kMarkerImported},
        {"a private trip is kept and marked",
         {at(8, 0, 0), at(9, 0, 0).priv(), at(9, 0, 5).priv(), at(10, 0, 0)},
         {"15.03.2009 08:00:00 +00:00 business: 08:00:00", "15.03.2009 09:00:00 +00:00 private: 09:00:00 09:00:05",
          "15.03.2009 10:00:00 +00:00 business: 10:00:00"}},
        {"GpxSkipPrivate leaves private trips out; their records still count for the time order",
         {at(8, 0, 0), at(9, 0, 0).priv(), at(8, 30, 0), at(10, 0, 0).new_trip()},
         {"15.03.2009 08:00:00 +00:00 business: 08:00:00", "15.03.2009 10:00:00 +00:00 business: 10:00:00"},
         track::kMarkerWithKey,
         true},
        {"a trip without points is left out",
         {at(8, 0, 0), at(25, 0, 0).new_trip(), at(8, 0, 5)},
         {"15.03.2009 08:00:00 +00:00 business: 08:00:00"}},
        {"a day without counted records has no track", {at(8, 0, 0).speed(300)}, {}},
    };
    // The previous record counts for the time order even when it became no point. 08:00:05 after
    // 08:00:10 is dropped, but 08:00:07 is then compared with 08:00:05 and kept, and the equal
    // 08:00:07 after it is kept too. Likewise 25:00:00 puts 08:00:05 behind it, leaving the new
    // trip empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The marker chooses the record form; the 20-byte case passes kMarkerImported.
        DayFileWriter f(c.marker);
        for (const Fix& r : c.records) f.add(r);
        // Every case overwrites the same day file, so no records carry over from the previous
        // case.
        save(f, "150309.GPS");
        GpxExportOptions o = options({"150309.GPS"});
        o.skip_private = c.skip_private;
        // An empty expectation means the document has no <trk> at all.
        EXPECT_EQ(tracks_of(run(o)), c.tracks);
    }
}

TEST_F(GpxExportTest, APointKeepsItsOwnDateAndLeavesOutWhatGpxCannotHold) {
    DayFileWriter f(track::kMarkerWithKey);
    // A point keeps the date of its own record, here 16.03.2009 inside the 15.03.2009 file.
    f.add(at(8, 0, 0))
        .add(track::fix(16, 3, 2009).time(8, 0, 1).lon(17.0f).lat(48.0f).course(400))  // another date; no course
        .add(track::fix(30, 2, 2009).time(8, 0, 2).lon(17.0f).lat(48.0f));             // no calendar date: no time
    save(f, "150309.GPS");
    const std::string gpx = run(options({"150309.GPS"}));
    EXPECT_EQ(between(gpx, "<time>", "</time>"),
              (std::vector<std::string>{"2009-03-15T08:00:00Z", "2009-03-16T08:00:01Z"}));
    // Course 400 cannot be a course: the second point has none.
    EXPECT_EQ(between(gpx, "<gpxtpx:course>", "</gpxtpx:course>"), (std::vector<std::string>{"90", "0"}));
    // points_of gives "-" for the timeless point, so the count is still three.
    EXPECT_EQ(points_of(gpx).size(), 3u);
}

TEST_F(GpxExportTest, RandomDaysReadBackByGpsbabel) {
    // A fixed seed makes every run draw the same four days.
    std::mt19937 random(20100812);
    std::vector<std::string> days;
    for (int d = 1; d <= 4; ++d) {
        // Odd days use the keyed marker and even days the imported one, so both record forms are
        // read.
        DayFileWriter f(d % 2 ? track::kMarkerWithKey : track::kMarkerImported);
        bool priv = false;
        for (int i = 0; i < 3000; ++i) {
            // About one record in 500 toggles private, one in 400 starts a trip and one in 200 has
            // a NaN longitude. Speeds up to 259 include some above 250, which give no point.
            if (random() % 500 == 0) priv = !priv;
            // The hour is 0 or 1 at random, while minutes and seconds rise with i (at most 49:59,
            // as i stops at 2999). Times therefore jump back and forth by an hour, and the
            // time-order rule drops some records.
            f.add(track::fix(d, 8, 2010)
                      .time(i / 3600 * 2 + static_cast<int>(random() % 2), i / 60 % 60, i % 60)
                      .speed(static_cast<int>(random() % 260))
                      .course(static_cast<int>(random() % 360))
                      .new_trip(random() % 400 == 0)
                      .priv(priv)
                      .lon(random() % 200 == 0 ? kNaN : 17.0f + float(random() % 100000) / 1e5f)
                      .lat(48.0f + float(random() % 100000) / 1e5f));
        }
        const std::string name = track::day_file_name(d, 8, 10);
        save(f, name);
        days.push_back(name);
    }
    const std::string gpx = run(options(days));
    // Of the 12000 records, more than 8000 must remain points, and trip and private changes must
    // give more than four tracks over the four days.
    EXPECT_GT(points_of(gpx).size(), 8000u);
    EXPECT_GT(tracks_of(gpx).size(), 4u);
}

TEST_F(GpxExportTest, AFailedExportKeepsThePreviousFile) {
    DayFileWriter f(track::kMarkerWithKey);
    f.add(at(8, 0, 0));
    save(f, "150309.GPS");
    // An earlier export already sits at the output path and must survive untouched.
    write_file_atomically(scratch_.file("out.GPX"), "the previous export");
    RecordingProgress progress;
    // 160309.GPS is listed but never saved in card_, so reading it throws IoError.
    EXPECT_THROW(gpx::export_gpx(options({"150309.GPS", "160309.GPS"}), progress),
                 IoError);
    EXPECT_EQ(read_whole_file(scratch_.file("out.GPX")), "the previous export");
    // No temporary or partial file is left beside the output.
    EXPECT_EQ(folder_entries(scratch_.path()), (std::vector<std::string>{"card", "out.GPX"}));
}

TEST(GpxXmlText, KeepsTheDocumentWellFormedWhateverTheBytes) {
    // Each invalid byte becomes one U+FFFD. The three-byte surrogate gives three, and the two-byte
    // overlong form gives two.
    struct Case {
        const char* what;
        std::string in;
        std::string out;
    } cases[] = {
        {"markup", "A&B <\"'>", "A&amp;B &lt;&quot;&apos;&gt;"},
        {"UTF-8 kept", "Žilina – 1", "Žilina – 1"},
        {"a byte of another encoding", "Ko\x9Aice", "Ko\uFFFDice"},
        {"a cut sequence", "x\xC5", "x\uFFFD"},
        {"a surrogate", "\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},
        {"an overlong form", "\xC0\xAF", "\uFFFD\uFFFD"},
        {"control characters dropped, line ends kept", std::string("a\x01\x1F\tb\n", 6) + std::string(1, '\0'), "a\tb\n"},
    };
    // The control-character input is built with explicit lengths, because a literal would end at
    // its NUL. The NUL is dropped with the other control characters, while tab and newline stay.
    // Each case appends to an empty string, so out is exactly the converted text.
    for (const Case& c : cases) {
        std::string out;
        gpx::append_xml_text(out, c.in);
        EXPECT_EQ(out, c.out) << c.what;
    }
}
