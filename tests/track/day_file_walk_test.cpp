/*
 * Checks DayFileWalk. For each day-file name it reports a status line to a progress sink and,
 * unless told not to, a step. It then reads the file from the card folder whatever the case of its
 * name. RecordingProgress keeps each report as a string and counts pumps, so the order and wording
 * can be compared exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/io_error.h"
#include "export/mail/email_delivery.h"
#include "support/files.h"
#include "support/recording_progress.h"
#include "support/temp_folder.h"
#include "track/day_file_walk.h"

using namespace tripdesk;
using tripdesk::testing::RecordingProgress;
using tripdesk::testing::TempFolder;
using tripdesk::testing::write_file;

TEST(DayFileWalk, ReportsEachFileThenReadsItFoundIgnoringCase) {
    TempFolder card;
    write_file(card.file("150309.gps"), "first day, the longer one");
    write_file(card.file("160309.GPS"), "second");
    RecordingProgress log;
    track::DayFileWalk walk(card.path(), log);

    EXPECT_EQ(walk.read("150309.GPS"), "first day, the longer one");
    // The buffer is reused: a shorter file leaves nothing of the longer one.
    EXPECT_EQ(walk.read("160309.GPS"), "second");
    // The status shows the name as asked, not the lowercase name on disk. Each status comes before
    // its file's step.
    const std::vector<std::string> expected = {
        "status  - spracovanie súboru: \"" + card.path() + "150309.GPS\" ...", "step",
        "status  - spracovanie súboru: \"" + card.path() + "160309.GPS\" ...", "step"};
    EXPECT_EQ(log.events, expected);
    // Each file pumps once.
    EXPECT_EQ(log.pumps, 2);
}

TEST(DayFileWalk, StatusJoinsFolderAndNameWithOneSeparator) {
    TempFolder card;
    // bare is the folder path without its trailing separator.
    const std::string bare = card.path().substr(0, card.path().size() - 1);
    const struct {
        std::string folder;
        std::string shown;
    } cases[] = {
        {bare, bare + "/150309.GPS"},
        {card.path(), card.path() + "150309.GPS"},
        {bare + "\\", bare + "/150309.GPS"},
        {"", "150309.GPS"},
    };
    for (const auto& c : cases) {
        RecordingProgress log;
        track::DayFileWalk walk(c.folder, log);
        walk.next("150309.GPS");
        EXPECT_EQ(log.statuses, std::vector<std::string>{" - spracovanie súboru: \"" + c.shown + "\" ..."})
            << c.folder;
    }
}

TEST(DayFileWalk, StyleNamesTheActionAndCanLeaveTheStepsToTheExport) {
    TempFolder card;
    RecordingProgress log;
    // The options set the status text and turn off the step for each file. The status is still
    // reported and pumped once.
    track::DayFileWalk walk(card.path(), log, {.status = &mail::kAttachingText, .step_each_file = false});
    // A missing file is no error until it is read: the path names the expected file.
    EXPECT_EQ(walk.next("150309.GPS"), card.path() + "150309.GPS");
    EXPECT_EQ(log.events,
              std::vector<std::string>{"status  - pridávanie prílohy do emailu: \"" + card.path() + "150309.GPS\" ..."});
    EXPECT_EQ(log.pumps, 1);
}

TEST(DayFileWalk, AMissingFileFailsWithTheExpectedPath) {
    TempFolder card;
    // NoProgress takes the reports and shows nothing, so only the thrown error is checked.
    NoProgress quiet;
    track::DayFileWalk walk(card.path(), quiet);
    try {
        walk.read("150309.GPS");
        FAIL() << "no error for a missing day file";
    } catch (const IoError& e) {
        EXPECT_NE(std::string(e.what()).find(card.path() + "150309.GPS"), std::string::npos) << e.what();
    }
}
