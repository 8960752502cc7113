/*
 * Tests delete_day_files, which removes the named files from a card folder, reports each name to a
 * progress sink and returns the ones it could not remove, each with a message. A name already gone
 * counts as done, not as a failure. Files not named stay whatever their extension, and so do names
 * differing only in case.
 */
#include "app/day_file_delete.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/atomic_file.h"
#include "support/recording_progress.h"
#include "support/temp_folder.h"

using namespace tripdesk;
using namespace tripdesk::app;
using tripdesk::testing::RecordingProgress;
using tripdesk::testing::TempFolder;
namespace fs = std::filesystem;

TEST(DayFileDelete, DeletesTheNamedDayFilesOnlyAndPassesOverVanishedOnes) {
    TempFolder card;
    for (const char* name : {"010309.GPS", "020309.GPS", "030309.gps", "020309.TXT"})
        write_file_atomically(card.file(name), "x");
    RecordingProgress progress;
    // 040309.GPS was listed but is gone by now.
    const auto failed = delete_day_files(card.path(), {"020309.GPS", "040309.GPS", "030309.gps"}, progress);
    EXPECT_TRUE(failed.empty());
    EXPECT_TRUE(fs::exists(card.file("010309.GPS")));
    EXPECT_FALSE(fs::exists(card.file("020309.GPS")));
    EXPECT_FALSE(fs::exists(card.file("030309.gps")));
    EXPECT_TRUE(fs::exists(card.file("020309.TXT")));  // the note stays

    EXPECT_EQ(progress.titles, std::vector<std::string>{"Mazanie binárnych GPS súborov"});
    EXPECT_EQ(progress.maximums, std::vector<int>{3});
    EXPECT_EQ(progress.steps, 3);
    // The recorded pause over the whole run must come to 600 ms.
    EXPECT_EQ(progress.paused_ms, 600);
    EXPECT_EQ(progress.statuses, (std::vector<std::string>{" - mazanie súboru: \"" + card.path() + "020309.GPS\" ...",
                                                           " - mazanie súboru: \"" + card.path() + "040309.GPS\" ...",
                                                           " - mazanie súboru: \"" + card.path() + "030309.gps\" ..."}));
}

TEST(DayFileDelete, FilesThatCannotBeDeletedAreReported) {
    TempFolder card;
    write_file_atomically(card.file("010309.GPS"), "x");
    // A non-empty folder under a day-file name cannot be removed as a file. The call must report
    // it with its full path and a non-empty message, yet still delete the other name.
    fs::create_directories(card.file("020309.GPS/inner"));  // not deletable as a file
    RecordingProgress progress;
    const auto failed = delete_day_files(card.path(), {"010309.GPS", "020309.GPS"}, progress);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].path, card.path() + "020309.GPS");
    EXPECT_FALSE(failed[0].message.empty());
    EXPECT_FALSE(fs::exists(card.file("010309.GPS")));
    EXPECT_TRUE(fs::exists(card.file("020309.GPS/inner")));
}
