// Ctrl+C stops a long command cleanly: tripdesk exits with 130 and the
// export it was writing leaves neither its file nor a temporary file, also
// while it waits for a slow tile server.
#include <gtest/gtest.h>

#include <csignal>
#include <chrono>
#include <filesystem>
#include <thread>

#include "bench/synthetic_year.h"
#include "common/atomic_file.h"
#include "common/file_system.h"
#include "support/child_process.h"
#include "support/journal_fixture.h"
#include "support/local_server.h"
#include "support/temp_folder.h"
#include "track/day_file.h"

using tripdesk::testing::ChildProcess;
using tripdesk::testing::ServerProcess;
using tripdesk::testing::TempFolder;

TEST(Interrupt, CtrlCStopsAnExportAndLeavesNoFile) {
    TempFolder card, home, out;
    // Four months of dense days: the export writes for a good while.
    for (int month = 1; month <= 4; ++month)
        for (int day = 1; day <= 28; ++day)
            tripdesk::write_file_atomically(card.file(tripdesk::track::day_file_name(day, month, 10)),
                                            tripdesk::bench::synthetic_day(day, month));
    ChildProcess tripdesk({std::string(TRIPDESK_BIN_DIR) + "/tripdesk", "--home", home.path(), "export", "logbook",
                           card.path(), "--from", "2010-01-01", "--to", "2010-04-28", "-o", out.file("kj.TXT")},
                          ChildProcess::Output::discarded);
    // Interrupted once the export's temporary file stands in the folder.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::filesystem::is_empty(out.path()) && !tripdesk.ended() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_FALSE(tripdesk.ended()) << "the export ended before it could be interrupted";
    tripdesk.send_signal(SIGINT);
    EXPECT_EQ(tripdesk.wait(), 130);
    EXPECT_TRUE(std::filesystem::is_empty(out.path()));
}

// The journal's day maps wait for tiles that take seconds each: Ctrl+C ends
// the waiting, and the PDF is not kept.
TEST(Interrupt, CtrlCStopsAJournalWaitingForItsMapsTiles) {
    TempFolder card, home, out, server_folder;
    tripdesk::testing::make_journal_card(card);
    const std::string tile_log = server_folder.file("tiles.log");
    const ServerProcess tiles("tile_server.py", {"--log", tile_log, "--delay-ms", "5000"}, server_folder.path());
    ChildProcess tripdesk({std::string(TRIPDESK_BIN_DIR) + "/tripdesk", "--home", home.path(), "--set",
                           "FRM_SETEXP.MapTiles=http://127.0.0.1:" + std::to_string(tiles.port()) + "/{z}/{x}/{y}.png",
                           "journal", card.path(), "--from", "2009-03-15", "--to", "2009-03-16", "--pdf",
                           out.file("journal.pdf"), "--maps"},
                          ChildProcess::Output::discarded);
    // Interrupted once the first tile is asked for.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (tripdesk::read_whole_file(tile_log).empty() && !tripdesk.ended() &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_FALSE(tripdesk.ended()) << "the journal ended before it could be interrupted";
    tripdesk.send_signal(SIGINT);
    EXPECT_EQ(tripdesk.wait(), 130);
    EXPECT_TRUE(std::filesystem::is_empty(out.path()));
}
