/*
 * Checks the HTML export layer without starting real processes: converter_arguments turns a job
 * into the converter's exact argument list, html_page_path names each page, html_export_settings
 * picks the export keys out of the program settings, and GenerujHTML drives a whole run.
 * GenerujHTML receives its effects through HtmlExportServices, a process starter, an optional
 * opener and a mail callback, which the recording fakes here capture. A run first checks the
 * installed files, then makes the output folder, then starts the converter once per day file, then
 * mails and opens. runnable_job supplies the program folder whose installed files that first check
 * looks for.
 */
#include "export/html/html_export.h"
#include "export/html/html_export_settings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/installed_files.h"
#include "common/io_error.h"
#include "common/progress.h"
#include "export/html/html_opener.h"
#include "export/html/html_process_starter.h"
#include "support/files.h"
#include "support/map_files.h"
#include "support/recording_progress.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using namespace tripdesk;
using namespace tripdesk::html;
using tripdesk::testing::RecordingProgress;
using tripdesk::testing::TempFolder;
using Args = std::vector<std::string>;

namespace {

// Stores each argument list instead of running it and returns the same status for every run, so a
// test can make the converter fail.
struct RecordingStarter : ProcessStarter {
    std::vector<Args> runs;
    int status = 0;
    int run_and_wait(const Args& argv, Progress&) override {
        runs.push_back(argv);
        return status;
    }
};

// Records the page or folder that would have been shown, so a test can check which one of the two
// was chosen.
struct RecordingOpener : Opener {
    std::vector<std::string> pages, folders;
    void open_page(const std::string& path) override { pages.push_back(path); }
    void open_folder(const std::string& path) override { folders.push_back(path); }
};

HtmlExportJob base_job() {
    HtmlExportJob job;
    job.files = installed_files_beside("/opt/tripdesk/");
    job.drive_folder = "/media/card/";
    job.vehicle_label = "BA-123AB";
    job.settings.output_dir = "/home/u/html";
    job.settings.resolution_m = 50;
    job.settings.min_stop_s = 110;
    job.settings.time_off_mrp = 2;
    return job;
}

// A program folder with the converter and Leaflet's files, as the build tree
// has them, made once for the tests that run the export.
std::string program_with_converter() {
    // Function-local statics: the folder and its map files are made once per test process and stay
    // until exit, shared by every runnable_job.
    static const TempFolder folder;
    static const std::string path = [] {
        tripdesk::testing::place_map_files(folder.path());
        return folder.path();
    }();
    return path;
}

// base_job() with the converter in place, for GenerujHTML.
HtmlExportJob runnable_job() {
    HtmlExportJob job = base_job();
    job.files = installed_files_beside(program_with_converter());
    return job;
}

}  // namespace

// Argument order: converter, day file, label, page, resolution, minimum stop, time offset, window
// start and end, key, an optional 20BYTE, then the tile template, attribution and tile key. That
// is 13 entries, or 14 with 20BYTE. The resolution is passed multiplied by ten: 50 m becomes "500"
// and 100 m becomes "1000".
TEST(HtmlConverterArguments, SettingsBecomeTheExactArgumentList) {
    const char* const kOsm = "https://tile.openstreetmap.org/{z}/{x}/{y}.png";
    const char* const kOsmAttribution = "&copy; <a href=\"https://www.openstreetmap.org/copyright\">OpenStreetMap</a> contributors";
    struct Case {
        const char* name;
        std::function<void(HtmlExportJob&)> change;
        Args expected;
    };
    const std::vector<Case> cases = {
        {"defaults with an empty key",
         [](HtmlExportJob&) {},
         {"/opt/tripdesk/_gmaps/mapweaver", "/media/card/150309.GPS", "BA-123AB", "/home/u/html/BA-123AB_150309.html",
          "500", "110", "2", "??:??:??", "??:??:??", "???", kOsm, kOsmAttribution, ""}},
        {"resolution 100 m is passed as 1000, a window and a real key",
         [](HtmlExportJob& j) {
             j.settings.resolution_m = 100;
             j.settings.min_stop_s = 300;
             j.settings.time_off_mrp = -24;
             j.settings.gmaps_key = " AIza key ";
             j.window = {"12:00:00", "24:00:00"};
         },
         {"/opt/tripdesk/_gmaps/mapweaver", "/media/card/150309.GPS", "BA-123AB", "/home/u/html/BA-123AB_150309.html",
          "1000", "300", "-24", "12:00:00", "24:00:00", " AIza key ", kOsm, kOsmAttribution, ""}},
        {"a key of blanks only becomes ???, 20BYTE comes last",
         [](HtmlExportJob& j) {
             j.settings.gmaps_key = "   \t";
             j.settings.force20byte = true;
         },
         {"/opt/tripdesk/_gmaps/mapweaver", "/media/card/150309.GPS", "BA-123AB", "/home/u/html/BA-123AB_150309.html",
          "500", "110", "2", "??:??:??", "??:??:??", "???", "20BYTE", kOsm, kOsmAttribution, ""}},
        {"blanks and quotes in the label stay one argument; a label with a separator cannot leave the folder",
         [](HtmlExportJob& j) {
             // The label argument stays as given, but in the page name the quotes and slashes
             // become underscores and the space is kept. "My \"car\"/../x" becomes "My
             // _car__.._x", so the page stays in the output folder.
             j.vehicle_label = "My \"car\"/../x";
             j.settings.output_dir = "/home/u/html/";
             j.files = installed_files_beside("/opt/tripdesk");
             j.drive_folder = "/media/card";
         },
         {"/opt/tripdesk/_gmaps/mapweaver", "/media/card/150309.GPS", "My \"car\"/../x",
          "/home/u/html/My _car__.._x_150309.html", "500", "110", "2", "??:??:??", "??:??:??", "???", kOsm, kOsmAttribution, ""}},
        {"the tile source as set",
         [](HtmlExportJob& j) {
             j.settings.map_tiles = "https://t.example/{z}/{x}/{y}.png?k={key}";
             // With a template set, an empty attribution stays empty instead of falling back to
             // the standard one.
             j.settings.map_tiles_attribution = "";
             j.settings.map_tiles_key = " k 1 ";
         },
         {"/opt/tripdesk/_gmaps/mapweaver", "/media/card/150309.GPS", "BA-123AB", "/home/u/html/BA-123AB_150309.html",
          "500", "110", "2", "??:??:??", "??:??:??", "???", "https://t.example/{z}/{x}/{y}.png?k={key}", "", " k 1 "}},
        {"a blank template is the standard one",
         [](HtmlExportJob& j) { j.settings.map_tiles = " "; },
         {"/opt/tripdesk/_gmaps/mapweaver", "/media/card/150309.GPS", "BA-123AB", "/home/u/html/BA-123AB_150309.html",
          "500", "110", "2", "??:??:??", "??:??:??", "???", kOsm, kOsmAttribution, ""}},
    };
    // Every case starts from a fresh base_job, so changes do not carry over between cases.
    for (const auto& c : cases) {
        HtmlExportJob job = base_job();
        c.change(job);
        EXPECT_EQ(converter_arguments(job, "150309.GPS"), c.expected) << c.name;
    }
}

// The extension's case does not matter. A label that is just ".." becomes "__".
TEST(HtmlPagePath, UsesTheFirstSixCharactersOfTheDayFile) {
    EXPECT_EQ(html_page_path("/o", "CAR", "150309.gps"), "/o/CAR_150309.html");
    EXPECT_EQ(html_page_path("/o", "..", "150309.GPS"), "/o/__150309.html");
}

TEST(GenerujHTML, OneRowOpensThePageAndSeveralOpenTheFolder) {
    const TempFolder folder;
    // The export makes this folder itself.
    const fs::path out = folder.file("pages");  // does not exist yet: made by the export
    for (const size_t rows : {1u, 3u}) {
        HtmlExportJob job = runnable_job();
        job.settings.output_dir = out.string();
        job.day_files = {"010309.GPS", "020309.GPS", "030309.GPS"};
        job.day_files.resize(rows);
        RecordingStarter starter;
        // With a status of 7 for every run, each day still gets its run and its page.
        starter.status = 7;  // a failing converter does not stop the run
        RecordingOpener opener;
        RecordingProgress progress;
        HtmlExportServices services{starter, &opener, {}};
        const HtmlExportResult result = GenerujHTML(job, progress, services);

        ASSERT_EQ(result.outcome, HtmlExportOutcome::Converted);
        EXPECT_TRUE(fs::is_directory(out));
        ASSERT_EQ(starter.runs.size(), rows);
        ASSERT_EQ(result.pages.size(), rows);
        for (size_t i = 0; i < rows; ++i) {
            // Index 3 of each argument list is the page path, so the result lists exactly the
            // pages the converter was told to write.
            EXPECT_EQ(result.pages[i], starter.runs[i][3]);
            EXPECT_EQ(progress.statuses[i], " - spracovanie súboru: \"/media/card/" + job.day_files[i] + "\" ...");
        }
        // The status line ends with the finished text, not the last file.
        ASSERT_EQ(progress.statuses.size(), rows + 1);
        EXPECT_EQ(progress.statuses.back(), " - prevod záznamov do HTML dokončený ...");
        EXPECT_EQ(progress.titles, Args{"Prevod záznamov do HTML ..."});
        // The progress maximum is the number of day files.
        EXPECT_EQ(progress.last_maximum(), static_cast<int>(rows));
        // One page opens that page; more than one opens the output folder instead.
        if (rows == 1) {
            EXPECT_EQ(opener.pages, Args{out.string() + "/BA-123AB_010309.html"});
            EXPECT_TRUE(opener.folders.empty());
        } else {
            EXPECT_TRUE(opener.pages.empty());
            EXPECT_EQ(opener.folders, Args{out.string()});
        }
    }
}

// A null opener is accepted. When email is on, the callback is called once with all pages in one
// list.
TEST(GenerujHTML, EmailGetsEveryPageOnlyWhenSwitchedOn) {
    const TempFolder folder;
    const fs::path out = folder.folder("pages");
    for (const bool email : {false, true}) {
        HtmlExportJob job = runnable_job();
        job.settings.output_dir = out.string();
        job.settings.email = email;
        job.day_files = {"010309.GPS", "020309.GPS"};
        RecordingStarter starter;
        NoProgress progress;
        std::vector<Args> mailed;
        HtmlExportServices services{starter, nullptr, [&](const Args& pages) { mailed.push_back(pages); }};
        const HtmlExportResult result = GenerujHTML(job, progress, services);
        if (email) {
            EXPECT_EQ(mailed, std::vector<Args>{result.pages});
        } else {
            EXPECT_TRUE(mailed.empty());
        }
    }
}

// Making the output folder comes before the check for selected days.
TEST(GenerujHTML, NoSelectedDaysRunsNothingButStillMakesTheFolder) {
    const TempFolder folder;
    const fs::path out = folder.file("pages");
    HtmlExportJob job = runnable_job();
    job.settings.output_dir = out.string();
    RecordingStarter starter;
    RecordingOpener opener;
    NoProgress progress;
    HtmlExportServices services{starter, &opener, {}};
    EXPECT_EQ(GenerujHTML(job, progress, services).outcome, HtmlExportOutcome::NothingSelected);
    EXPECT_TRUE(fs::is_directory(out));
    EXPECT_TRUE(starter.runs.empty());
    EXPECT_TRUE(opener.pages.empty() && opener.folders.empty());
}

TEST(GenerujHTML, MissingParentsOfTheOutputFolderAreMade) {
    const TempFolder folder;
    const fs::path out = folder.file("missing/pages");
    HtmlExportJob job = runnable_job();
    job.settings.output_dir = out.string();
    RecordingStarter starter;
    NoProgress progress;
    HtmlExportServices services{starter, nullptr, {}};
    GenerujHTML(job, progress, services);
    EXPECT_TRUE(fs::is_directory(out));
}

// The first path is an existing plain file, and the second has that file as its parent. Both throw
// IoError before any converter run.
TEST(GenerujHTML, AnOutputFolderThatCannotBeMadeIsAnError) {
    const TempFolder folder;
    for (const std::string& out : {folder.file("file"), folder.file("file/pages")}) {
        if (!fs::exists(folder.file("file"))) tripdesk::testing::write_file(folder.file("file"), "x");
        HtmlExportJob job = runnable_job();
        job.settings.output_dir = out;
        job.day_files = {"010309.GPS"};
        RecordingStarter starter;
        NoProgress progress;
        HtmlExportServices services{starter, nullptr, {}};
        EXPECT_THROW(GenerujHTML(job, progress, services), IoError) << out;
        EXPECT_TRUE(starter.runs.empty());
    }
}

// The KML counterparts (ResolutionKML 99, EmailKML false) must not leak in. The key comes from
// frm_setprg and Force20byte from frm_main.
TEST(HtmlExportSettings, TakesTheHtmlKeysOfTheSettings) {
    app::Settings settings;
    settings.frm_setexp.OutputDirHTML = "/out";
    settings.frm_setexp.ResolutionHTML = 7;
    settings.frm_setexp.ResolutionKML = 99;
    settings.frm_setexp.ZastaveniaHTML = 301;
    settings.frm_setexp.TimeOffMRP = -3;
    settings.frm_setexp.EmailHTML = true;
    settings.frm_setexp.EmailKML = false;
    settings.frm_setprg.GmapsKey = "key";
    settings.frm_main.Force20byte = true;
    settings.frm_setexp.MapTiles = "none";
    settings.frm_setexp.MapTilesAttribution = "attribution";
    settings.frm_setexp.MapTilesKey = "tile key";
    const HtmlExportSettings s = html_export_settings(settings);
    EXPECT_EQ(s.output_dir, "/out");
    EXPECT_EQ(s.resolution_m, 7);
    EXPECT_EQ(s.min_stop_s, 301);
    EXPECT_EQ(s.time_off_mrp, -3);
    EXPECT_TRUE(s.email);
    EXPECT_EQ(s.gmaps_key, "key");
    EXPECT_TRUE(s.force20byte);
    EXPECT_EQ(s.map_tiles, "none");
    EXPECT_EQ(s.map_tiles_attribution, "attribution");
    EXPECT_EQ(s.map_tiles_key, "tile key");
}

// Before any run, the installed files the job needs are checked. A key of blanks counts as no key,
// so Leaflet's script and style are required. A real key needs only the converter.
TEST(GenerujHTML, AMissingInstalledFileStopsBeforeAnythingRuns) {
    const TempFolder folder;
    const fs::path out = folder.folder("pages");
    const std::string program = folder.file("broken_program/");
    struct Case {
        const char* name;
        std::vector<const char*> present;  // files of the program folder
        const char* key;
        const char* missing;  // nullptr: the export runs
    };
    const std::vector<Case> cases = {
        {"no converter", {"_gmaps/leaflet/leaflet.js", "_gmaps/leaflet/leaflet.css"}, "", "_gmaps/mapweaver"},
        {"no Leaflet script", {"_gmaps/mapweaver", "_gmaps/leaflet/leaflet.css"}, "", "_gmaps/leaflet/leaflet.js"},
        {"no Leaflet style, a key of blanks", {"_gmaps/mapweaver", "_gmaps/leaflet/leaflet.js"}, "  ",
         "_gmaps/leaflet/leaflet.css"},
        {"a Google Maps key needs no Leaflet", {"_gmaps/mapweaver"}, "AIza", nullptr},
    };
    for (const auto& c : cases) {
        // The program folder is rebuilt for each case, so only that case's files exist.
        fs::remove_all(program);
        fs::create_directories(program + "_gmaps/leaflet");
        for (const char* name : c.present) tripdesk::testing::write_file(program + name, "x");
        // The converter is made executable so that only a file's absence, not its mode, decides
        // the outcome.
        if (fs::exists(program + "_gmaps/mapweaver")) fs::permissions(program + "_gmaps/mapweaver", fs::perms::owner_all);

        HtmlExportJob job = base_job();
        job.files = installed_files_beside(program);
        job.settings.output_dir = out.string();
        job.settings.gmaps_key = c.key;
        // Email is on and there are two days, so a failed check is seen to block mailing and
        // opening as well as the runs.
        job.settings.email = true;
        job.day_files = {"010309.GPS", "020309.GPS"};
        RecordingStarter starter;
        RecordingOpener opener;
        NoProgress progress;
        bool mailed = false;
        HtmlExportServices services{starter, &opener, [&](const Args&) { mailed = true; }};
        const HtmlExportResult result = GenerujHTML(job, progress, services);
        if (!c.missing) {
            EXPECT_EQ(result.outcome, HtmlExportOutcome::Converted) << c.name;
            continue;
        }
        EXPECT_EQ(result.outcome, HtmlExportOutcome::MissingFile) << c.name;
        // The reported path is the first missing file, joined to the program folder as given.
        EXPECT_EQ(result.missing_file, program + c.missing) << c.name;
        EXPECT_TRUE(starter.runs.empty()) << c.name;
        EXPECT_TRUE(result.pages.empty()) << c.name;
        EXPECT_FALSE(mailed) << c.name;
        EXPECT_TRUE(opener.pages.empty() && opener.folders.empty()) << c.name;
    }
}
