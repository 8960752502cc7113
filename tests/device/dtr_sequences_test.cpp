// The DTR pulses that restart the tracker, in the identification, the
// firmware update and the terminal: their order among the other link
// operations and how long DTR stays on and off. A pseudo-terminal has no
// modem lines, so these run against a link that records every DTR change.
#include <gtest/gtest.h>

#include <algorithm>

#include "device/dtr_recording_link.h"
#include "device/firmware_update.h"
#include "device/identification.h"
#include "device/terminal.h"

namespace tripdesk::device {
namespace {

using testing::DtrRecordingLink;
using testing::ManualClock;

// Index of the first event named what at or after from (events.size() when none).
size_t find_event(const DtrRecordingLink& link, const std::string& what, size_t from = 0) {
    const auto names = link.names();
    return static_cast<size_t>(std::find(names.begin() + static_cast<long>(from), names.end(), what) - names.begin());
}

// Index of the last event named what (events.size() when none).
size_t find_last_event(const DtrRecordingLink& link, const std::string& what) {
    const auto names = link.names();
    const auto it = std::find(names.rbegin(), names.rend(), what);
    return it == names.rend() ? names.size() : static_cast<size_t>(names.rend() - it - 1);
}

TEST(DtrSequence, IdentificationRestartsTheTrackerBeforeWakingIt) {
    ManualClock clock;
    DtrRecordingLink link(clock, "SN:00000000000001HEB0");
    const IdentificationResult r = identify_tracker(link, "ttyUSB0", clock);
    EXPECT_EQ(r.reply, "SN:00000000000001HEB0");
    // Purge, DTR on for 200 ms, purge again, DTR off, 100 ms, then the wake-up.
    const auto names = link.names();
    ASSERT_GE(names.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 6),
              (std::vector<std::string>{"open", "purge", "dtr on", "purge", "dtr off", "write 55"}));
    EXPECT_EQ(names.back(), "close");
    const auto pulses = link.pulses();
    ASSERT_EQ(pulses.size(), 1u);
    EXPECT_EQ(pulses[0].off_ms - pulses[0].on_ms, 200);
    EXPECT_EQ(link.events()[3].at_ms, pulses[0].off_ms);  // the second purge ends the on time
    EXPECT_EQ(pulses[0].next_use_ms - pulses[0].off_ms, 100);
}

TEST(DtrSequence, FirmwareUpdateRestartsBeforeTheIdentificationBeforeTheLoaderAndAtTheEnd) {
    ManualClock clock;
    DtrRecordingLink link(clock, "SN:00000000000001HG10");
    FirmwareImage image;
    image.assign(std::string(1025, 'x'));
    LineLog log;
    NoProgress progress;
    const UpdateResult r = run_firmware_update(link, "ttyUSB0", image, "PACK_C", log, progress, clock, {});
    EXPECT_EQ(r.outcome, UpdateOutcome::Written) << log.text();

    const auto pulses = link.pulses();
    ASSERT_EQ(pulses.size(), 3u);
    for (const auto& p : pulses) {
        // Purge, DTR on for 300 ms, DTR off (no second purge), 100 ms.
        EXPECT_EQ(link.names()[p.on_event - 1], "purge");
        EXPECT_EQ(link.names()[p.on_event + 1], "dtr off");
        EXPECT_EQ(p.off_ms - p.on_ms, 300);
    }
    EXPECT_EQ(pulses[0].next_use_ms - pulses[0].off_ms, 100);
    EXPECT_EQ(pulses[1].next_use_ms - pulses[1].off_ms, 100);
    // The first restart precedes the wake-up, which precedes the second one by
    // the 200 ms the reply is shown; the loader is greeted after the second,
    // and the third follows the end byte.
    const size_t first_wake = find_event(link, "write 55");
    EXPECT_LT(pulses[0].on_event, first_wake);
    EXPECT_LT(first_wake, pulses[1].on_event);
    EXPECT_EQ(pulses[1].on_ms - link.events()[find_last_event(link, "write 55")].at_ms, 200);
    EXPECT_LT(pulses[1].on_event, find_event(link, "write 7B"));
    EXPECT_LT(find_last_event(link, "write 04"), pulses[2].on_event);
    EXPECT_EQ(link.names().back(), "close");
}

TEST(DtrSequence, TerminalRestartsTheTrackerOnceWhenItStarts) {
    ManualClock clock;
    DtrRecordingLink link(clock, "SN:00000000000001HG10");
    LineLog log;
    TrackerTerminal terminal(link, log, clock);
    terminal.start("ttyUSB0");
    EXPECT_EQ(link.names(), (std::vector<std::string>{"open", "purge", "dtr on", "dtr off"}));
    const auto pulses = link.pulses();
    ASSERT_EQ(pulses.size(), 1u);
    EXPECT_EQ(pulses[0].off_ms - pulses[0].on_ms, 300);
    EXPECT_EQ(clock.now_ms() - pulses[0].off_ms, 100);  // the terminal polls only after the restart
    terminal.poll();
    terminal.stop();
    EXPECT_EQ(link.names().back(), "close");
    EXPECT_FALSE(link.dtr());
}

}  // namespace
}  // namespace tripdesk::device
