// The built converter on day files made in the test.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/atomic_file.h"
#include "common/file_system.h"
#include "converter_run.h"
#include "support/day_drive.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using namespace tripdesk;
using namespace tripdesk::mapweaver::testing;
using namespace tripdesk::testing;
using Args = std::vector<std::string>;

namespace {

// The same nine arguments as the export's, with paths from the test's folder.
Args export_args(const fs::path& day, const fs::path& page) {
    return {day.string(), "BA-123AB", page.string(), "500", "110", "2", "??:??:??", "??:??:??", "???"};
}

// Two drives an hour apart; the page test expects a private track among them.
const std::vector<track::Tgps_record> kDay =
    drive({{8 * 3600, 30, 50, false, 0.001, 0}, {9 * 3600, 30, 70, true, 0, 0.001}});

}  // namespace

TEST(Converter, WritesThePageOfADayFile) {
    const tripdesk::testing::TempFolder folder;
    const fs::path dir = folder.folder("work");
    save_day((dir / "150309.GPS").string(), kDay);
    const fs::path page = dir / "BA-123AB_150309.html";
    const tripdesk::testing::CommandRun run = run_converter(export_args(dir / "150309.GPS", page));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string html = read_whole_file(page.string());
    // The date comes from the file name 150309 and is written with its Slovak weekday.
    EXPECT_NE(html.find("<h1>BA-123AB</h1><p>nedeľa 15.03.2009</p>"), std::string::npos);
    EXPECT_NE(html.find("class=\"track private\""), std::string::npos);
    // The offset argument "2" counts half hours, so the times on the page are one hour later than
    // the recorded ones.
    EXPECT_NE(html.find("<td class=\"num\">1</td><td>09:04:50</td><td>10:00:00</td>"), std::string::npos)
        << "the stop in the time shifted by an hour";
    EXPECT_NE(html.find("Leaflet 1.9.4"), std::string::npos) << "Leaflet is inlined from _gmaps/leaflet";
    // A name containing ".tmp" left in the folder would mean a temporary file was left behind by
    // the write.
    for (const auto& entry : fs::directory_iterator(dir)) {
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
    }
}

TEST(Converter, TwentyByteArgumentReadsKeyMarkedFilesInFiveWords) {
    // A file marked as carrying keys but holding 20-byte records, as some
    // trackers wrote them: only 20BYTE reads it right.
    const tripdesk::testing::TempFolder folder;
    const fs::path dir = folder.folder("work");
    track::DayFileWriter plain(track::kMarkerImported);
    for (const auto& r : kDay) plain.add(r);
    std::string bytes = plain.bytes();
    // The unmarked copy is the reference that the marked file must match once read as 20-byte
    // records.
    write_file_atomically((dir / "150309.GPS").string(), bytes);
    bytes[0] = 0x11;  // marker 0x33333311, little-endian
    fs::create_directory(dir / "marked");
    write_file_atomically((dir / "marked" / "150309.GPS").string(), bytes);

    // Every run writes the same page.html, so each call reads back only the page of its own run.
    const auto page_of = [&](const fs::path& day, bool force20) {
        Args args = export_args(day, dir / "page.html");
        if (force20) args.push_back("20BYTE");
        const tripdesk::testing::CommandRun run = run_converter(args);
        EXPECT_EQ(run.status, 0) << run.err;
        return read_whole_file((dir / "page.html").string());
    };
    const std::string expected = page_of(dir / "150309.GPS", false);
    // Forced to 20-byte records, the marked file gives the same page as the plain one.
    EXPECT_EQ(page_of(dir / "marked" / "150309.GPS", true), expected);
    // Without 20BYTE the marked file is read differently, so the flag is what makes the match
    // above.
    EXPECT_NE(page_of(dir / "marked" / "150309.GPS", false), expected);
}

TEST(Converter, FailuresSayWhyAndLeaveTheOldPage) {
    const tripdesk::testing::TempFolder folder;
    const fs::path dir = folder.folder("work");
    save_day((dir / "150309.GPS").string(), kDay);
    const fs::path page = dir / "page.html";
    // Known content to show that no failing run replaces or removes the existing page.
    write_file_atomically(page.string(), "old page");
    struct Case {
        const char* name;
        Args args;
        int status;
        const char* message;
    };
    Args bad_window = export_args(dir / "150309.GPS", page);
    bad_window[6] = "noon";
    Args bad_tiles = export_args(dir / "150309.GPS", page);
    bad_tiles.insert(bad_tiles.end(), {"https://t.example/{z}/{x}.png?key=SECRET", "", ""});
    // Expected exit statuses: 2 for arguments the parser refuses, 3 for a day file that cannot be
    // read and 4 for a page that cannot be written.
    const std::vector<Case> cases = {
        {"missing day file", export_args(dir / "010109.GPS", page), 3, "cannot read the day file"},
        {"day file is a folder", export_args(dir, page), 3, "cannot read the day file"},
        {"bad window", bad_window, 2, "usage: mapweaver"},
        {"too few arguments", Args{"x"}, 2, "expected 9, 10, 12 or 13 arguments"},
        {"tile template without {y}", bad_tiles, 2, "the tile source must be"},
        {"page folder missing", export_args(dir / "150309.GPS", dir / "none" / "p.html"), 4, "cannot write the page"},
    };
    for (const auto& c : cases) {
        const tripdesk::testing::CommandRun run = run_converter(c.args);
        EXPECT_EQ(run.status, c.status) << c.name;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.name << ": " << run.err;
        EXPECT_EQ(read_whole_file(page.string()), "old page") << c.name;
        // The key carried in the refused template must not be echoed in the message.
        EXPECT_EQ(run.err.find("SECRET"), std::string::npos) << c.name;
    }
}

TEST(Converter, UnusableMapLibraryIsABrokenInstallationNotAPageWithoutMap) {
    // A copy of the converter whose "leaflet" folder the test arranges.
    const tripdesk::testing::TempFolder folder;
    const fs::path dir = folder.path();
    // The copy is given its own "leaflet" folder next to it, so each case controls exactly which
    // library files the converter finds.
    fs::create_directories(dir / "_gmaps" / "leaflet");
    const std::string copy = (dir / "_gmaps" / "mapweaver").string();
    // Running the copy rather than the built converter keeps its "leaflet" folder apart from the
    // one used by the other tests.
    fs::copy_file(converter(), copy);
    save_day((dir / "150309.GPS").string(), kDay);
    const fs::path page = dir / "page.html";
    const fs::path script = dir / "_gmaps" / "leaflet" / "leaflet.js";
    const fs::path style = dir / "_gmaps" / "leaflet" / "leaflet.css";
    struct Case {
        const char* name;
        const char* script;  // nullptr: no file
        const char* style;
        const char* key;
        int status;
        fs::path named;  // the file the message names
    };
    // Each failure exits with 5 and names the file at fault: a missing script, a missing style, or
    // a script containing "</script>", which would end the page's script element early.
    const std::vector<Case> cases = {
        {"no Leaflet files", nullptr, nullptr, "???", 5, script},
        {"no style", "L={};", nullptr, "???", 5, style},
        {"a script that would end the page's script element", "x='</script>';", "a{}", "???", 5, script},
        {"a Google Maps key needs no Leaflet", nullptr, nullptr, "AIza", 0, {}},
        {"both files in place", "L={};", "a{}", "???", 0, {}},
    };
    for (const auto& c : cases) {
        // Each case starts with neither library file and no page, so what exists afterwards comes
        // only from that case.
        fs::remove(script);
        fs::remove(style);
        if (c.script) write_file_atomically(script.string(), c.script);
        if (c.style) write_file_atomically(style.string(), c.style);
        fs::remove(page);
        Args args = export_args(dir / "150309.GPS", page);
        args[8] = c.key;
        const tripdesk::testing::CommandRun run = run_converter(args, copy);
        EXPECT_EQ(run.status, c.status) << c.name << ": " << run.err;
        // A page may exist only after a successful run.
        EXPECT_EQ(fs::exists(page), c.status == 0) << c.name;
        if (c.status == 0) continue;
        EXPECT_NE(run.err.find(c.named.string()), std::string::npos) << c.name << ": " << run.err;
        // The message also tells the user how to reinstall the package.
        EXPECT_NE(run.err.find("apt install --reinstall marvek7-tripdesk"), std::string::npos) << c.name;
    }
}
