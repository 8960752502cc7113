/*
 * Checks the line log and the failure signal. Appended text joins the last line after one blank,
 * while raw device output is split into lines at CR, LF or CR LF. The failure signal shows a mark
 * and then blanks three times through a caller's text callback, with a sleeper timing each half.
 */
#include <gtest/gtest.h>

#include "device/failure_signal.h"
#include "device/firmware_update.h"
#include "device/status_log.h"

namespace tripdesk::device {
namespace {

TEST(LineLog, AppendJoinsWithOneBlankAndRawAppendSplitsLines) {
    LineLog log;
    log.append(Text::plain("OK"));  // appending to an empty log makes a line
    log.add_line(kReadingSerialText);
    log.append(Text::plain("OK"));
    log.add_line(Text::plain(""));
    log.append_raw("$GPRMC,1\r\n$GPRMC,2\npartial");
    log.append_raw(" line\r");
    log.append_raw("\n");  // a CR LF split across two reads is one break
    // add_line with an empty text leaves an empty last line, and the first raw read continues it,
    // so it becomes "$GPRMC,1". "partial" stays open until " line\r" and the lone "\n" end it.
    // That final break starts the empty last line.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{" OK", "- reading serial number ... OK", "$GPRMC,1",
                                                     "$GPRMC,2", "partial line", ""}));
}

// Stores each pause as its millisecond count in the same list the shown texts go to, so the test
// sees both in one order.
class RecordingSleeper : public Sleeper {
public:
    explicit RecordingSleeper(std::vector<std::string>& events) : events_(events) {}
    void sleep_ms(int ms) override { events_.push_back(std::to_string(ms)); }

private:
    std::vector<std::string>& events_;
};

TEST(FailureSignal, BlinksThreeTimesAndEndsBlank) {
    std::vector<std::string> events;
    RecordingSleeper sleeper(events);
    blink_failure_signal([&](const std::string& text) { events.push_back("[" + text + "]"); }, sleeper);
    // One blink is the mark, 260 ms, blanks of the same width, then 140 ms, so the list ends on a
    // pause after the blanks.
    std::vector<std::string> once{"[!!!]", "260", "[   ]", "140"};
    std::vector<std::string> expected;
    for (int i = 0; i < 3; ++i) expected.insert(expected.end(), once.begin(), once.end());
    EXPECT_EQ(events, expected);
}

}  // namespace
}  // namespace tripdesk::device
