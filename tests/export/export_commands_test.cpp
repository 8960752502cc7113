// `tripdesk export logbook|kml`: the command writes what the export writes
// for the same selection and settings.
#include "common/atomic_file.h"
#include "common/file_system.h"
#include "common/progress.h"
#include "export/gpx/gpx_export.h"
#include "export/kml/kml_export.h"
#include "export/logbook/logbook_export.h"
#include "support/files.h"
#include "support/local_server.h"
#include "support/run_program.h"
#include "support/temp_folder.h"
#include "track/day_file_writer.h"

#include <gtest/gtest.h>

using namespace tripdesk;
using tripdesk::testing::folder_entries;
using tripdesk::testing::read_file;
using tripdesk::testing::run_tripdesk;
using tripdesk::testing::TempFolder;
using tripdesk::track::DayFileWriter;
using tripdesk::track::fix;

namespace {

// Each test gets its own scratch folder holding a card with four day files and an image info file,
// plus a home folder for the program's settings.
class ExportCommandsTest : public ::testing::Test {
protected:
    ExportCommandsTest() {
        card_ = scratch_.folder("card") + "/";
        home_ = scratch_.folder("home");
        // Days 2, 10, 11 and 12 of March 2009. Day 2 stays outside every --from 2009-03-10 range
        // but still occupies the first grid row.
        for (int day : {2, 10, 11, 12}) {
            DayFileWriter w(track::kMarkerWithKey);
            // Forty fixes a day, one second apart, at speed 40 with longitude rising by 0.001 per
            // fix. Fixes with i from 21 to 39 are marked private, which is what the GPX
            // private/business checks rely on.
            for (int i = 0; i < 40; ++i)
                w.add(fix(day, 3, 2009).time(8, 0, i).speed(40).trian(900).priv(i > 20).lon(17.0f + i / 1000.0f)
                          .lat(48.0f),
                      0x00332211);
            // day_file_name(day, 3, 9) gives names like 100309.GPS, the names listed in the direct
            // export options below.
            w.save(card_ + track::day_file_name(day, 3, 9));
        }
        // The first line of _image.inf is the vehicle label, BA-123AB, which every proposed file
        // name begins with.
        write_file_atomically(card_ + "_image.inf", "BA-123AB\r\n1 Mb\r\n2 Mb\r\n123\r\nFAT\r\n");
    }

    tripdesk::testing::CommandRun run(std::vector<std::string> args) {
        // Every command gets --home home_, so it reads and writes the fixture's settings rather
        // than the user's.
        args.insert(args.begin(), {"--home", home_});
        return run_tripdesk(args);
    }

    TempFolder scratch_;
    std::string card_;
    std::string home_;
};

TEST_F(ExportCommandsTest, LogbookWritesTheExportsBytes) {
    const std::string out = scratch_.folder("out") + "/";
    // IgnoreSluz=0 and ResolutionKJ=300 correspond to ignore_sluz = false and resolution_m = 300
    // in the direct call below, so both runs use the same settings.
    const auto r = run({"--set", "FRM_SETEXP.IgnoreSluz=0", "--set", "FRM_SETEXP.ResolutionKJ=300", "export",
                        "logbook", card_, "--from", "2009-03-10", "--to", "2009-03-11", "-o", out + "cli"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The -o name has no extension; the command adds .TXT and prints the written path on stdout.
    EXPECT_EQ(r.out, out + "cli.TXT\n");

    logbook::LogbookExportOptions o;
    o.drive_folder = card_;
    o.day_files = {"100309.GPS", "110309.GPS"};
    o.vehicle_label = "BA-123AB";
    o.output_path = out + "direct";
    o.ignore_sluz = false;
    o.resolution_m = 300;
    NoProgress progress;
    logbook::export_logbook(o, progress);
    EXPECT_EQ(read_whole_file(out + "cli.TXT"), read_whole_file(out + "direct.TXT"));
    EXPECT_NE(read_whole_file(out + "cli.TXT").find(" a0cf "), std::string::npos);
    // Progress and completion text goes to stderr, so stdout carries only the written path.
    EXPECT_NE(r.err.find(" - exportovanie záznamov do Knihy Jázd (TXT) dokončené ..."), std::string::npos);
}

TEST_F(ExportCommandsTest, LogbookProposesItsNameInTheOutputFolder) {
    const std::string kj = scratch_.folder("kj");
    // Without -o, the file is named from the vehicle label and the one-day period, and placed in
    // OutputDirKJ.
    const auto r = run({"--set", "FRM_SETEXP.OutputDirKJ=" + kj, "export", "logbook", card_, "--from", "2009-03-11",
                        "--to", "2009-03-11"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(folder_entries(kj), std::vector<std::string>{"BA-123AB_(11-03-09).TXT"});
}

TEST_F(ExportCommandsTest, KmlColoursFollowTheWholeGrid) {
    const std::string out = scratch_.file("days.kml");
    const auto r = run({"export", "kml", card_, "--from", "2009-03-10", "--to", "2009-03-12", "-o", out});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string doc = read_whole_file(out);
    // 02/03 is grid row 1, so the selection holds rows 2, 3 and 4.
    const size_t a = doc.find("<color>ff7f00ff</color>");
    const size_t b = doc.find("<color>ffff5500</color>");
    const size_t c = doc.find("<color>ff00aaff</color>");
    ASSERT_NE(a, std::string::npos);
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    EXPECT_NE(doc.find("  Trasa: 3.60 km \r\n"), std::string::npos) << "";

    kml::KmlExportOptions o;
    o.drive_folder = card_;
    // Each entry gives the grid row, the day file and the distance text, matching rows 2 to 4 of
    // the CLI run.
    o.days = {{2, "100309.GPS", "3.60 km"}, {3, "110309.GPS", "3.60 km"}, {4, "120309.GPS", "3.60 km"}};
    o.output_path = scratch_.file("direct.kml");
    NoProgress progress;
    kml::export_kml(o, progress);
    EXPECT_EQ(doc, read_whole_file(scratch_.file("direct.kml")));
}

TEST_F(ExportCommandsTest, GpxWritesTheExportsBytesInItsFolderMadeWhenMissing) {
    // file() only builds the path, so the gpx folder does not exist until the command creates it.
    const std::string folder = scratch_.file("gpx");
    const auto r = run({"--set", "FRM_SETEXP.OutputDirGPX=" + folder, "export", "gpx", card_, "--from", "2009-03-10",
                        "--to", "2009-03-11"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string written = folder + "/BA-123AB_(10-03-09_11-03-09).GPX";
    EXPECT_EQ(r.out, written + "\n");
    EXPECT_NE(r.err.find(" - exportovanie záznamov do GPX dokončené ..."), std::string::npos);

    gpx::GpxExportOptions o;
    o.drive_folder = card_;
    o.day_files = {"100309.GPS", "110309.GPS"};
    o.vehicle_label = "BA-123AB";
    // The period text is what the command builds from --from 2009-03-10 --to 2009-03-11; the
    // direct export appends .GPX to "direct".
    o.period = "od 10-03-09 do 11-03-09";
    o.output_path = scratch_.file("direct");
    NoProgress progress;
    gpx::export_gpx(o, progress);
    const std::string gpx = read_file(written);
    EXPECT_EQ(gpx, read_whole_file(scratch_.file("direct.GPX")));
    // Without GpxSkipPrivate, the private fixes (i > 20) are exported and tagged private.
    EXPECT_NE(gpx.find("<type>private</type>"), std::string::npos);
}

TEST_F(ExportCommandsTest, GpxSkipPrivateLeavesThePrivateTripsOut) {
    // With GpxSkipPrivate=1, only the business fixes (i up to 20) reach the file.
    const auto r = run({"--set", "FRM_SETEXP.GpxSkipPrivate=1", "export", "gpx", card_, "--from", "2009-03-10",
                        "--to", "2009-03-10", "-o", scratch_.file("business")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, scratch_.file("business.GPX") + "\n");
    const std::string gpx = read_whole_file(scratch_.file("business.GPX"));
    EXPECT_NE(gpx.find("<type>business</type>"), std::string::npos);
    EXPECT_EQ(gpx.find("<type>private</type>"), std::string::npos);
}

TEST_F(ExportCommandsTest, NothingSelectedFails) {
    // No day file falls in April, so every kind ends with status 1 and the "no selected trips"
    // message.
    for (const char* kind : {"logbook", "kml", "gpx"}) {
        const auto r = run({"export", kind, card_, "--from", "2009-04-01", "--to", "2009-04-30", "-o",
                            scratch_.file("none")});
        EXPECT_EQ(r.status, 1) << kind;
        EXPECT_NE(r.err.find("Žiadne vybrané jazdy !!!"), std::string::npos) << r.err;
    }
    EXPECT_FALSE(std::filesystem::exists(scratch_.file("none.TXT")));
    // A missing --to is a usage error, exit status 2, rather than an empty selection.
    EXPECT_EQ(run({"export", "kml", card_, "--from", "2009-04-01"}).status, 2);
}

// Every selection command takes its selection the same way and stops before
// any work when it is empty, reversed, incomplete or names no card.
TEST_F(ExportCommandsTest, EverySelectionCommandRefusesTheSameWay) {
    const std::string out = scratch_.folder("refused");
    // Every output folder is set to out, so the final empty check shows that no command wrote
    // anything.
    const std::vector<std::vector<std::string>> commands = {
        {"export", "logbook"}, {"export", "kml"},  {"export", "gpx"}, {"export", "stops"},
        {"export", "mrp"},     {"export", "html"}, {"mail"}};
    for (const auto& command : commands) {
        const auto with = [&](std::vector<std::string> tail) {
            std::vector<std::string> args = {"--set", "FRM_SETEXP.OutputDirKJ=" + out, "--set",
                                             "FRM_SETEXP.OutputDirKML=" + out, "--set",
                                             "FRM_SETEXP.OutputDirGPX=" + out, "--set",
                                             "FRM_SETEXP.OutputDirHTML=" + out, "--set",
                                             "FRM_SETEXP.DatabasesMRP=" + out, "--set", "EMAIL.Host=127.0.0.1",
                                             "--set", "EMAIL.Port=1"};
            args.insert(args.end(), command.begin(), command.end());
            args.insert(args.end(), tail.begin(), tail.end());
            return run(args);
        };
        // The command's last word labels each failure message.
        const std::string name = command.back();
        // The first range falls between day 2 and day 10, so it selects no day; the second range
        // is reversed.
        for (const auto& range : {std::pair<std::string, std::string>{"2009-03-03", "2009-03-09"},
                                  std::pair<std::string, std::string>{"2009-03-12", "2009-03-10"}}) {
            const auto r = with({card_, "--from", range.first, "--to", range.second});
            EXPECT_EQ(r.status, 1) << name;
            EXPECT_EQ(r.err, "Žiadne vybrané jazdy !!!\n") << name;
            EXPECT_EQ(r.out, "") << name;
        }
        // A card path that does not exist gives status 1; the message shows the path with a
        // trailing slash added.
        const auto missing = with({scratch_.file("nocard"), "--from", "2009-03-10", "--to", "2009-03-10"});
        EXPECT_EQ(missing.status, 1) << name;
        EXPECT_EQ(missing.err, "tripdesk:  - jednotka: \"" + scratch_.file("nocard") + "/\"  nieje dostupná !!!\n")
            << name;
        // Each case is refused before any work with status 2 and the usage text: no --to, day 32,
        // an extra word, or no card at all.
        for (const auto& bad : std::vector<std::vector<std::string>>{
                 {card_, "--from", "2009-03-10"},
                 {card_, "--from", "2009-03-10", "--to", "2009-03-32"},
                 {card_, "extra", "--from", "2009-03-10", "--to", "2009-03-10"},
                 {"--from", "2009-03-10", "--to", "2009-03-10"}}) {
            const auto r = with(bad);
            // bad.size() tells the cases apart in a failure message.
            EXPECT_EQ(r.status, 2) << name << " " << bad.size();
            EXPECT_NE(r.err.find("usage: tripdesk"), std::string::npos) << r.err;
        }
    }
    EXPECT_TRUE(folder_entries(out).empty());
}

// -o of every export that writes one file: an empty name is a usage error
// (not the default folder), an existing folder means the proposed name in
// that folder, as the save dialogs do (not FOLDER.EXT beside it).
TEST_F(ExportCommandsTest, OutputOptionTakesAFolderAndRefusesAnEmptyName) {
    // The configured default folders must stay empty, because -o overrides them in every case.
    const std::string defaults = scratch_.folder("defaults");
    const struct {
        const char* kind;
        const char* file;
    } cases[] = {{"logbook", "BA-123AB_(11-03-09).TXT"},
                 {"kml", "BA-123AB_(11-03-09).KML"},
                 {"gpx", "BA-123AB_(11-03-09).GPX"},
                 {"stops", "BA-123AB_(11-03-09).CSV"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto with_output = [&](const std::string& output) {
            return run({"--set", "FRM_SETEXP.OutputDirKJ=" + defaults, "--set", "FRM_SETEXP.OutputDirKML=" + defaults,
                        "--set", "FRM_SETEXP.OutputDirGPX=" + defaults, "--set",
                        "FRM_SETEXP.OutputDirHTML=" + defaults, "--set", "FRM_MAIN.GeoService=https://127.0.0.1:" +
                        std::to_string(tripdesk::testing::unused_port()) + "/ok", "--set", "FRM_MAIN.GeoDelay=0", "export", c.kind, card_, "--from",
                        "2009-03-11", "--to", "2009-03-11", "-o", output});
        };
        const auto empty = with_output("");
        EXPECT_EQ(empty.status, 2);
        EXPECT_NE(empty.err.find("-o needs a file or folder name"), std::string::npos) << empty.err;

        const std::string folder = scratch_.folder(std::string("into-") + c.kind);
        const auto into = with_output(folder);
        // The stops command fails here because the service is unreachable, but it still writes its
        // file, which the next two lines check.
        EXPECT_TRUE(into.status == 0 || std::string(c.kind) == "stops") << into.err;  // stops: no service
        // Only the first stdout line is compared: the stops command may print more after the path.
        EXPECT_EQ(into.out.substr(0, into.out.find('\n')), folder + "/" + c.file);
        EXPECT_EQ(folder_entries(folder), std::vector<std::string>{c.file});
    }
    EXPECT_TRUE(folder_entries(defaults).empty());
    // A folder given to -o must not lead to into-gpx.GPX written beside it.
    EXPECT_FALSE(std::filesystem::exists(scratch_.path() + "into-gpx.GPX"));
}

// A first run: the default output folders under a fresh home folder do not
// exist yet, and every export but the dBase one makes its own.
TEST_F(ExportCommandsTest, FirstExportsOnAFreshHomeCreateTheirFolders) {
    const std::string home = scratch_.folder("fresh-home");
    const struct {
        const char* kind;
        const char* folder;
        const char* file;
    } cases[] = {
        {"logbook", "/TRANiS/Kniha jízd/KJ_GPS", "BA-123AB_(10-03-09).TXT"},
        {"kml", "/_KML_files", "BA-123AB_(10-03-09).KML"},
        {"gpx", "/_GPX_files", "BA-123AB_(10-03-09).GPX"},
    };
    for (const auto& c : cases) {
        // HOME points at the fresh folder, so the default output folders are resolved under it,
        // while --home still selects the fixture's settings.
        const auto r = tripdesk::testing::run_tripdesk(
            {"--home", home_, "export", c.kind, card_, "--from", "2009-03-10", "--to", "2009-03-10"},
            {"HOME=" + home});
        EXPECT_EQ(r.status, 0) << c.kind << ": " << r.err;
        EXPECT_EQ(r.out, home + c.folder + "/" + c.file + "\n") << c.kind;
        EXPECT_TRUE(is_file(home + c.folder + "/" + c.file)) << c.kind;
    }
}

// The stop list with the address service down: the file is written in the
// fresh default folder, every cell says why its address is missing, the key
// shows nowhere, and the command fails with the count and the first reason.
TEST_F(ExportCommandsTest, StopListWithTheServiceDownIsWrittenAndTheCommandFails) {
    const std::string home = scratch_.folder("stops-home");
    // An unused port: connections are refused, giving "Couldn't connect to server".
    const std::string service = "https://127.0.0.1:" + std::to_string(tripdesk::testing::unused_port()) + "/geo";
    const auto r = tripdesk::testing::run_tripdesk(
        {"--home", home_, "--set", "FRM_MAIN.GeoService=" + service, "--set", "FRM_MAIN.GeoDelay=0", "--set",
         "FRM_SETPRG.GmapsKey=AIzaSECRET", "export", "stops", card_, "--from", "2009-03-10", "--to", "2009-03-11"},
        {"HOME=" + home});
    // The default stop-list folder under HOME did not exist before the run; the name covers 10 to
    // 11 March.
    const std::string written = home + "/_HTML_files/BA-123AB_(10-03-09_11-03-09).CSV";
    // The command exits with 1 even though the file was written and its path was printed.
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, written + "\n");
    // Two stops a day: three refused connections, then the fourth is not asked.
    EXPECT_NE(r.err.find("Adresu sa nepodarilo zistiť pri 4 z 4 zastavení (prvá príčina: Couldn't connect to server)\n"),
              std::string::npos)
        << r.err;
    const std::string csv = read_file(written);
    size_t refused = 0;
    // Counts the cells that hold the request URL, searching again from one past each hit.
    for (size_t at = csv.find(service + "?latlng="); at != std::string::npos; at = csv.find(service + "?latlng=", at + 1))
        ++refused;
    // Three cells carry the refused request; the fourth has the "service unavailable, not looked
    // up" text checked on the next line.
    EXPECT_EQ(refused, 3u) << csv;
    EXPECT_NE(csv.find("\"Google Maps problem !!! (služba nedostupná, adresa sa nezisťovala)\""), std::string::npos);
    // The key is masked in the CSV and absent from both the file and stderr.
    EXPECT_NE(csv.find("&key=***\""), std::string::npos) << csv;
    EXPECT_EQ(csv.find("AIzaSECRET"), std::string::npos);
    EXPECT_EQ(r.err.find("AIzaSECRET"), std::string::npos);
}

}  // namespace
