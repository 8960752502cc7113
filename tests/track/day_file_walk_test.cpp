#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/temp_folder.h"
#include "common/atomic_file.h"
#include "common/io_error.h"
#include "common/progress.h"
#include "track/day_file_walk.h"

using namespace tripdesk;
using tripdesk::testing::TempFolder;

namespace {

// Keeps the order of what the walk reported: "status:<text>", "step", "pump".
struct EventLog : Progress {
    void status(const std::string& text) override { events.push_back("status:" + text); }
    void step() override { events.push_back("step"); }
    void pump() override { events.push_back("pump"); }
    std::vector<std::string> events;
};

}  // namespace

TEST(DayFileWalk, ReportsEachFileThenReadsItFoundIgnoringCase) {
    TempFolder card;
    write_file_atomically(card.file("150309.gps"), "first day, the longer one");
    write_file_atomically(card.file("160309.GPS"), "second");
    EventLog log;
    track::DayFileWalk walk(card.path(), log);

    EXPECT_EQ(walk.read("150309.GPS"), "first day, the longer one");
    // The buffer is reused: a shorter file leaves nothing of the longer one.
    EXPECT_EQ(walk.read("160309.GPS"), "second");
    const std::vector<std::string> expected = {
        "status: - spracovanie súboru: \"" + card.path() + "150309.GPS\" ...", "step", "pump",
        "status: - spracovanie súboru: \"" + card.path() + "160309.GPS\" ...", "step", "pump"};
    EXPECT_EQ(log.events, expected);
}

TEST(DayFileWalk, StatusJoinsFolderAndNameWithOneSeparator) {
    TempFolder card;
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
        EventLog log;
        track::DayFileWalk walk(c.folder, log);
        walk.next("150309.GPS");
        ASSERT_FALSE(log.events.empty());
        EXPECT_EQ(log.events.front(), "status: - spracovanie súboru: \"" + c.shown + "\" ...") << c.folder;
    }
}

TEST(DayFileWalk, StyleNamesTheActionAndCanLeaveTheStepsToTheExport) {
    TempFolder card;
    EventLog log;
    track::DayFileWalk walk(card.path(), log, {.action = "pridávanie prílohy do emailu", .step_each_file = false});
    // A missing file is no error until it is read: the path names the expected file.
    EXPECT_EQ(walk.next("150309.GPS"), card.path() + "150309.GPS");
    const std::vector<std::string> expected = {
        "status: - pridávanie prílohy do emailu: \"" + card.path() + "150309.GPS\" ...", "pump"};
    EXPECT_EQ(log.events, expected);
}

TEST(DayFileWalk, AMissingFileFailsWithTheExpectedPath) {
    TempFolder card;
    NoProgress quiet;
    track::DayFileWalk walk(card.path(), quiet);
    try {
        walk.read("150309.GPS");
        FAIL() << "no error for a missing day file";
    } catch (const IoError& e) {
        EXPECT_NE(std::string(e.what()).find(card.path() + "150309.GPS"), std::string::npos) << e.what();
    }
}
