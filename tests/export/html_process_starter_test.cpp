/*
 * Runs real child processes through SpawnProcessStarter. run_and_wait returns the child's exit
 * status and keeps pumping the progress object while it waits, so a 0.3 s sleep gives at least two
 * pumps. It passes an argument holding spaces and quotes through unchanged, and returns -1 when it
 * has no program to start or the program cannot start.
 */
#include "export/html/html_process_starter.h"

#include <gtest/gtest.h>

#include "common/progress.h"
#include "support/recording_progress.h"

using namespace tripdesk;
using namespace tripdesk::html;

using tripdesk::testing::RecordingProgress;

TEST(SpawnProcessStarter, ReturnsTheExitStatusAndPumpsWhileWaiting) {
    SpawnProcessStarter starter;
    RecordingProgress progress;
    EXPECT_EQ(starter.run_and_wait({"/bin/sh", "-c", "sleep 0.3; exit 3"}, progress), 3);
    EXPECT_GE(progress.pumps, 2);
    // The shell exits 0 only if its first positional argument arrives exactly as given, quotes and
    // spaces included.
    EXPECT_EQ(starter.run_and_wait({"/bin/sh", "-c", "test \"$1\" = 'a \"b\" c'", "sh", "a \"b\" c"}, progress), 0);
}

TEST(SpawnProcessStarter, AProgramThatCannotStartGivesMinusOne) {
    SpawnProcessStarter starter;
    NoProgress progress;
    EXPECT_EQ(starter.run_and_wait({"/nonexistent/mapweaver"}, progress), -1);
    EXPECT_EQ(starter.run_and_wait({}, progress), -1);
}
