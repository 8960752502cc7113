// Ctrl+C stops a long command cleanly: tripdesk exits with 130 and the
// export it was writing leaves neither its file nor a temporary file.
#include <gtest/gtest.h>

#include <csignal>
#include <chrono>
#include <filesystem>
#include <thread>

#include "bench/synthetic_year.h"
#include "common/atomic_file.h"
#include "support/child_process.h"
#include "support/temp_folder.h"
#include "track/day_file.h"

using tripdesk::testing::ChildProcess;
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
