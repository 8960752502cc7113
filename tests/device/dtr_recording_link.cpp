/*
 * Implements the port-less link. Each operation appends an event stamped with the paired clock's
 * current time. write plays the tracker by queuing replies in incoming_, and pending and read
 * drain that buffer. restarted_ and identified_ make the identification go out once per DTR
 * on-to-off change. names and pulses turn the event list into the shapes the tests compare.
 */
#include "device/dtr_recording_link.h"

#include <gtest/gtest.h>

#include "common/c_format.h"

namespace tripdesk::device::testing {

// Events between two sleeps of the clock share one timestamp, because only the sleeper moves the
// clock.
void DtrRecordingLink::record(const std::string& what) { events_.push_back({clock_.now_ms(), what}); }

void DtrRecordingLink::open(const std::string&) {
    open_ = true;
    record("open");
}

void DtrRecordingLink::close() {
    // Closing a link that is already closed records nothing, so a second close leaves no extra
    // event.
    if (!open_) return;
    open_ = false;
    record("close");
}

void DtrRecordingLink::purge() {
    incoming_.clear();
    record("purge");
}

void DtrRecordingLink::set_dtr(bool on) {
    // Only an on-to-off change counts as a restart. Setting DTR off while it is already off does
    // not make the tracker answer a "U".
    if (dtr_ && !on) {
        restarted_ = true;
        identified_ = false;
    }
    dtr_ = on;
    record(on ? "dtr on" : "dtr off");
}

int DtrRecordingLink::pending() { return static_cast<int>(incoming_.size()); }

int DtrRecordingLink::write(const std::string& bytes) {
    if (bytes.empty()) return 0;
    const auto first = static_cast<std::uint8_t>(bytes[0]);
    record(c_format("write %02X", first));
    // While DTR is on, the write is still recorded and reported as fully written, but it queues no
    // reply.
    if (dtr_) return static_cast<int>(bytes.size());  // held in reset: nobody listens
    // Any write longer than one byte is taken as a page frame and acknowledged whatever its
    // content.
    if (bytes.size() > 1) {
        incoming_ += '\x06';  // a page frame
    } else if (first == 'U' && restarted_ && !identified_) {
        incoming_ += identification_ + "\r\n";
        identified_ = true;
    } else if (first == 0x7B) {
        incoming_ += '\x7B';
    } else if (first == 0x00) {
        incoming_ += '\x42';
    } else if (first == 0x04) {
        incoming_ += '\x06';
    }
    return static_cast<int>(bytes.size());
}

std::string DtrRecordingLink::read(int max_bytes) {
    // A count of zero or less reads nothing. substr clamps a larger count, so read(100) with 3
    // bytes pending returns those 3.
    const std::string out = incoming_.substr(0, static_cast<size_t>(max_bytes > 0 ? max_bytes : 0));
    incoming_.erase(0, out.size());
    return out;
}

std::vector<std::string> DtrRecordingLink::names() const {
    std::vector<std::string> out;
    for (const LinkEvent& e : events_) out.push_back(e.what);
    return out;
}

std::vector<DtrPulseSeen> DtrRecordingLink::pulses() const {
    std::vector<DtrPulseSeen> out;
    bool on = false;
    // Each "dtr on" opens a pulse with -1 times, and each "dtr off" closes the last one. With on
    // at 1000, off at 1300 and a write at 1400, the pulse is {1000, 1300, 1400, index of the on}.
    for (size_t i = 0; i < events_.size(); ++i) {
        const LinkEvent& e = events_[i];
        if (e.what == "dtr on") {
            EXPECT_FALSE(on) << "DTR set on twice, event " << i;
            on = true;
            out.push_back({e.at_ms, -1, -1, i});
        } else if (e.what == "dtr off") {
            EXPECT_TRUE(on) << "DTR dropped while off, event " << i;
            on = false;
            if (!out.empty()) {
                out.back().off_ms = e.at_ms;
                if (i + 1 < events_.size()) out.back().next_use_ms = events_[i + 1].at_ms;
            }
        }
    }
    EXPECT_FALSE(on) << "DTR left on";
    return out;
}

}  // namespace tripdesk::device::testing
