/*
 * Runs the tracker terminal against a simulated tracker and against a port that does not exist.
 * start writes the connection and DTR reset lines to the log. poll moves what arrived into the log
 * and returns a count, and stop closes the link. After a failed open the terminal still reports
 * running until stop is called.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "device/terminal.h"
#include "device/termios_link.h"
#include "support/simulated_tracker.h"

namespace tripdesk::device {
namespace {

TEST(TrackerTerminal, RestartsTheTrackerAndShowsWhatItSends) {
    // The simulator sends one sentence every 30 ms, so 25 polls of kTerminalPollMs give it time to
    // pass the 10 counted below.
    testing::SimulatedTracker sim({"--stream", "$GPRMC,A\\r\\n", "--stream-ms", "30"});
    TermiosLink link;
    LineLog log;
    log.add_line(Text::plain("left from before"));
    // start replaces what the log held: the line added above is not among the first three lines
    // checked.
    TrackerTerminal term(link, log, thread_sleeper());
    term.start(sim.port());
    ASSERT_GE(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[0], "- connected to device using serial port: " + sim.port());
    EXPECT_EQ(log.lines()[1], "- reseting device using DTR ...  OK");
    EXPECT_EQ(log.lines()[2], "");
    int received = 0;
    // Polls until 40 are counted or 25 rounds pass, summing whatever each poll returns.
    for (int i = 0; i < 25 && received < 40; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kTerminalPollMs));
        received += term.poll();
    }
    ASSERT_GE(received, 10);
    // The DTR pulse purged what came before it; after it whole lines follow.
    ASSERT_GE(log.lines().size(), 5u);
    // The last line is left out of the check, since a poll can end partway through a sentence.
    for (size_t i = 3; i + 1 < log.lines().size(); ++i) EXPECT_EQ(log.lines()[i], "$GPRMC,A") << i;
    term.stop();
    EXPECT_FALSE(link.is_open());
    EXPECT_EQ(term.poll(), 0);
}

TEST(TrackerTerminal, PortThatCannotBeOpenedCountsAsRunningAndReceivesNothing) {
    TermiosLink link;
    LineLog log;
    TrackerTerminal term(link, log, thread_sleeper());
    try {
        term.start("/nonexistent/ttyX");
        FAIL() << "no error";
    } catch (const SerialError& e) {
        EXPECT_STREQ(e.what(), "Unable to open com port (win error code: 2)");
    }
    // The open threw, yet the terminal counts as running and polls nothing, so stop is still
    // needed to clear it.
    EXPECT_TRUE(term.running());
    EXPECT_EQ(term.poll(), 0);
    term.stop();
    EXPECT_FALSE(term.running());
}

}  // namespace
}  // namespace tripdesk::device
