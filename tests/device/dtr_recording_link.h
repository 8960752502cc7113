#pragma once
// A serial link without a port, for the DTR sequences a pseudo-terminal
// cannot show (it has no modem lines). It plays a tracker from memory and
// records every call with the time of a monotonic clock; the clock moves only
// by the waits of the paired sleeper, so the spacing of the DTR changes shows
// to the millisecond and no test waits for real.
#include <cstdint>
#include <string>
#include <vector>

#include "device/serial_link.h"
#include "device/sleeper.h"

namespace tripdesk::device::testing {

class ManualClock final : public Sleeper {
public:
    void sleep_ms(int ms) override { now_ms_ += ms > 0 ? ms : 0; }
    long now_ms() const { return now_ms_; }

private:
    long now_ms_ = 1000;
};

struct LinkEvent {
    long at_ms;
    std::string what;  // "open", "close", "purge", "dtr on", "dtr off", "write XX" (first byte, hex)
};

// One DTR pulse as recorded: when DTR went on, when it went off, and when
// the link was used next (-1 when never).
struct DtrPulseSeen {
    long on_ms;
    long off_ms;
    long next_use_ms;
    size_t on_event;  // index of its "dtr on" event
};

class DtrRecordingLink final : public SerialLink {
public:
    // The tracker answers the first "U" after each restart with
    // identification and a line end, its loader echoes 0x7B, answers the
    // start byte with 0x42 and every page and the end byte with 0x06.
    DtrRecordingLink(const ManualClock& clock, std::string identification)
        : clock_(clock), identification_(std::move(identification)) {}

    void open(const std::string& port) override;
    void close() override;
    bool is_open() const override { return open_; }
    void purge() override;
    void set_dtr(bool on) override;
    int pending() override;
    int write(const std::string& bytes) override;
    std::string read(int max_bytes) override;

    const std::vector<LinkEvent>& events() const { return events_; }
    // The event names alone, in order.
    std::vector<std::string> names() const;
    // Every DTR pulse; fails the test when DTR changes otherwise than on,
    // off, on, off ... or is left on.
    std::vector<DtrPulseSeen> pulses() const;
    bool dtr() const { return dtr_; }

private:
    void record(const std::string& what);

    const ManualClock& clock_;
    std::string identification_;
    std::vector<LinkEvent> events_;
    std::string incoming_;
    bool open_ = false;
    bool dtr_ = false;
    bool restarted_ = false;  // DTR went on and off since the last identification
    bool identified_ = false;
};

}  // namespace tripdesk::device::testing
