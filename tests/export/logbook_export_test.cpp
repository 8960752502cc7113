// The logbook export run: files, names, the folder clean-up and failures.
#include "common/atomic_file.h"
#include "common/file_system.h"
#include "common/io_error.h"
#include "export/logbook/logbook_export.h"
#include "support/cancelling_progress.h"
#include "support/files.h"
#include "support/recording_progress.h"
#include "support/temp_folder.h"
#include "track/day_file_writer.h"

#include <gtest/gtest.h>

using namespace tripdesk;
using tripdesk::logbook::CleanupOutcome;
using tripdesk::logbook::LogbookExportOptions;
using tripdesk::testing::CancellingProgress;
using tripdesk::testing::folder_entries;
using tripdesk::testing::RecordingProgress;
using tripdesk::testing::TempFolder;
using tripdesk::testing::write_file;
using tripdesk::track::DayFileWriter;
using tripdesk::track::fix;

namespace {

// The card holds a keyed 150309.GPS with two fixes, the second stepping 3000 units, and an
// imported 160309.GPS with a header only. The folder named KJ_GPS is the usual output folder.
class LogbookExportTest : public ::testing::Test {
protected:
    LogbookExportTest() {
        card_ = scratch_.folder("card");
        out_dir_ = scratch_.folder("KJ_GPS");
        DayFileWriter day(track::kMarkerWithKey);
        day.add(fix(15, 3, 2009).time(8, 0, 0).speed(30).lat(48.5f).lon(17.5f), 0x00332211);
        day.add(fix(15, 3, 2009).time(8, 0, 1).speed(31).trian(3000).lat(48.5f).lon(17.5f), 0x00332211);
        day.save(card_ + "/150309.GPS");
        DayFileWriter(track::kMarkerImported).save(card_ + "/160309.GPS");
    }

    // Builds options that export both day files under the vehicle label "BA-123AB" to the given
    // path. The drive folder carries a trailing slash.
    LogbookExportOptions options(const std::string& output) const {
        LogbookExportOptions o;
        o.drive_folder = card_ + "/";
        o.day_files = {"150309.GPS", "160309.GPS"};
        o.vehicle_label = "BA-123AB";
        o.selection_name = "od 15-03-09 do 16-03-09";
        o.output_path = output;
        return o;
    }

    TempFolder scratch_;
    std::string card_;
    std::string out_dir_;
};

TEST_F(LogbookExportTest, WritesHeaderAndLinesAndAppendsTheExtension) {
    RecordingProgress progress;
    const auto result = logbook::export_logbook(options(out_dir_ + "/BA-123AB_(15-03-09_16-03-09)"), progress);
    // ".TXT" is appended to an output path that has no extension.
    EXPECT_EQ(result.path, out_dir_ + "/BA-123AB_(15-03-09_16-03-09).TXT");
    EXPECT_EQ(result.selection_name, "od 15-03-09 do 16-03-09");
    // Two lines come from the two records of 150309.GPS; the header-only file adds none.
    EXPECT_EQ(result.lines, 2);
    // After the label and "130" header lines, each record line ends with the file's key, which is
    // 0x00332211 written as "11223300". The step of 3000 units shows as 0.30 km on the second
    // line.
    EXPECT_EQ(read_whole_file(result.path),
              "BA-123AB\r\n130\r\n"
              "    0 01 80cf  2 15  8  0  0  109   48.500000   17.500000  30   0.00 04 11223300\r\n"
              "    1 01 00cf  2 15  8  0  1  109   48.500000   17.500000  31   0.30 04 11223300\r\n");
    EXPECT_EQ(progress.titles, std::vector<std::string>{"Export záznamov do KJ ..."});
    // The progress maximum is the number of day files, with one step per file. The statuses name
    // each file before the closing message.
    EXPECT_EQ(progress.last_maximum(), 2);
    EXPECT_EQ(progress.steps, 2);
    EXPECT_EQ(progress.statuses,
              (std::vector<std::string>{" - spracovanie súboru: \"" + card_ + "/150309.GPS\" ...",
                                        " - spracovanie súboru: \"" + card_ + "/160309.GPS\" ...",
                                        " - exportovanie záznamov do Knihy Jázd (TXT) dokončené ..."}));
}

// The list names "170309.GPS", and the export must still find the file saved as "170309.gps".
TEST_F(LogbookExportTest, ReadsImportedDayFilesWithALowerCaseExtension) {
    // The logger import writes "170309.gps"; the grid row names "170309.GPS".
    DayFileWriter day(track::kMarkerImported);
    day.add(fix(17, 3, 2009).time(6, 0, 0).speed(20).lat(48.5f).lon(17.5f));
    day.save(card_ + "/170309.gps");
    LogbookExportOptions o = options(out_dir_ + "/imported.TXT");
    o.day_files = {"170309.GPS"};
    NoProgress progress;
    const auto result = logbook::export_logbook(o, progress);
    EXPECT_EQ(result.lines, 1);
    // An imported day file has no key, so its line ends in "04 " with nothing after it.
    EXPECT_EQ(read_whole_file(result.path),
              "BA-123AB\r\n130\r\n"
              "    0 01 80cf  2 17  6  0  0  109   48.500000   17.500000  20   0.00 04 \r\n");
}

TEST_F(LogbookExportTest, KeepsAnExtensionInAnyCase) {
    NoProgress progress;
    // An existing ".txt" ending is kept whatever its case, and nothing is appended.
    EXPECT_EQ(logbook::export_logbook(options(out_dir_ + "/a.txt"), progress).path, out_dir_ + "/a.txt");
    // ".TXT" in the middle of a name does not count; only the last extension is checked.
    EXPECT_EQ(logbook::with_txt_extension("b.TXT.bak"), "b.TXT.bak.TXT");
}

TEST_F(LogbookExportTest, CleansTheLogbookLeftoversOnly) {
    // Files ending in .LOG, .lg2, .~LO, .~tx and .gps must be removed, while the .txt and .TXT
    // files must stay.
    for (const char* name : {"A.LOG", "b.lg2", "c.~LO", "d.~tx", "trip.gps", "keep.txt", "old.TXT"})
        write_file(scratch_.file(std::string("KJ_GPS/") + name), "x");
    // A folder whose name ends in ".LOG" must also survive the clean-up.
    scratch_.folder("KJ_GPS/folder.LOG");
    NoProgress progress;
    const auto result = logbook::export_logbook(options(out_dir_ + "/new.TXT"), progress);
    EXPECT_EQ(result.cleanup, CleanupOutcome::Cleaned);
    EXPECT_EQ(folder_entries(out_dir_),
              (std::vector<std::string>{"folder.LOG", "keep.txt", "new.TXT", "old.TXT"}));
}

// A folder holding a day file such as 010109.gps is not cleaned at all, so even its .LOG file
// stays. The first status reports why.
TEST_F(LogbookExportTest, NeverCleansAFolderWithDayFilesOrTheCurrentDrive) {
    // An output folder that is another card image: its day files must survive.
    const std::string image = scratch_.folder("image");
    DayFileWriter(track::kMarkerImported).save(image + "/010109.gps");
    write_file(scratch_.file("image/x.LOG"), "x");
    RecordingProgress progress;
    auto result = logbook::export_logbook(options(image + "/out.TXT"), progress);
    EXPECT_EQ(result.cleanup, CleanupOutcome::SkippedHoldsDayFiles);
    EXPECT_EQ(folder_entries(image), (std::vector<std::string>{"010109.gps", "out.TXT", "x.LOG"}));
    EXPECT_EQ(progress.statuses.front(),
              " - priečinok \"" + image + "\" obsahuje denné GPS súbory, čistenie vynechané ...");

    // The card itself, even through another spelling of its path.
    write_file(scratch_.file("card/y.LOG"), "x");
    RecordingProgress on_card;
    // The "/./" spelling still refers to the card, so the export must recognise the current drive
    // and leave the card's files alone.
    LogbookExportOptions o = options(card_ + "/./out.TXT");
    result = logbook::export_logbook(o, on_card);
    EXPECT_EQ(result.cleanup, CleanupOutcome::SkippedCurrentDrive);
    EXPECT_TRUE(std::filesystem::exists(card_ + "/y.LOG"));
    EXPECT_TRUE(std::filesystem::exists(card_ + "/150309.GPS"));
    EXPECT_NE(on_card.statuses.front().find("je aktuálna jednotka, čistenie vynechané ..."), std::string::npos);
}

// 170309.GPS is missing, so the read throws IoError. The earlier kept.TXT keeps its content, and
// no temporary file is left beside it.
TEST_F(LogbookExportTest, AFailedReadLeavesTheOldFileAndNoTemporaryFile) {
    const std::string target = out_dir_ + "/kept.TXT";
    write_file_atomically(target, "old content");
    LogbookExportOptions o = options(target);
    o.day_files.push_back("170309.GPS");  // missing
    NoProgress progress;
    EXPECT_THROW(logbook::export_logbook(o, progress), IoError);
    EXPECT_EQ(read_whole_file(target), "old content");
    EXPECT_EQ(folder_entries(out_dir_), std::vector<std::string>{"kept.TXT"});
}

// Cancelled at each of its pumps and pauses in turn, the export either stops
// with the old file and no temporary file, or, once its new file stands,
// ends as done: a cancel never reports as cancelled an export whose file was
// replaced.
TEST_F(LogbookExportTest, ACancelLeavesTheOldFileOrEndsAsDoneOnceTheNewFileStands) {
    const std::string target = out_dir_ + "/kept.TXT";
    // Built with no cancel point, this progress never cancels; the run counts how many pumps and
    // pauses the export makes.
    CancellingProgress uncancelled;
    logbook::export_logbook(options(target), uncancelled);
    const std::string whole = read_whole_file(target);
    ASSERT_GT(uncancelled.points(), 1);

    bool some_cancelled = false, some_done = false;
    // Each pass puts the old content back first, so the cancelled and completed outcomes are
    // judged against a known file.
    for (int point = 1; point <= uncancelled.points(); ++point) {
        SCOPED_TRACE("cancelled at point " + std::to_string(point));
        write_file_atomically(target, "old content");
        CancellingProgress progress(point);
        try {
            logbook::export_logbook(options(target), progress);
            some_done = true;
            // When the run is not cancelled, the file must match the uncancelled export byte for
            // byte.
            EXPECT_EQ(read_whole_file(target), whole);
            EXPECT_EQ(progress.last_status(), " - exportovanie záznamov do Knihy Jázd (TXT) dokončené ...");
        } catch (const Cancelled&) {
            some_cancelled = true;
            EXPECT_EQ(read_whole_file(target), "old content");
        }
        // Either way, kept.TXT is the only entry left in the folder.
        EXPECT_EQ(folder_entries(out_dir_), std::vector<std::string>{"kept.TXT"});
    }
    EXPECT_TRUE(some_cancelled);
    EXPECT_TRUE(some_done);  // the closing pause
}

// The missing nested folders are created. A plain file standing where a folder is needed makes the
// export throw IoError instead.
TEST_F(LogbookExportTest, AMissingOutputFolderIsCreatedOneThatCannotBeIsAnError) {
    NoProgress progress;
    logbook::export_logbook(options(out_dir_ + "/no/such/x.TXT"), progress);
    EXPECT_TRUE(is_file(out_dir_ + "/no/such/x.TXT"));
    write_file_atomically(out_dir_ + "/plain", "a file where a folder should be");
    EXPECT_THROW(logbook::export_logbook(options(out_dir_ + "/plain/x.TXT"), progress), IoError);
}

}  // namespace
