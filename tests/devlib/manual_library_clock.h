#pragma once
// The device library's clock for tests, in place while it lives. Sleeps take
// no time and are added up; the seconds that answer waits count are the real
// ones moved on by what was slept. Inside a SilentWait every look at the
// clock finds the next second, so a wait for a logger that by construction
// answers no more ends after as many looks as it allows seconds.
#include <ctime>

#include "devlib/clock.h"

namespace tripdesk::testing {

class ManualLibraryClock final : public dlr::Clock {
public:
    ManualLibraryClock() { dlr::use_clock(this); }
    ~ManualLibraryClock() override { dlr::use_clock(nullptr); }
    ManualLibraryClock(const ManualLibraryClock&) = delete;
    ManualLibraryClock& operator=(const ManualLibraryClock&) = delete;

    int second() override {
        if (silent_) return static_cast<int>(++looks_ % 60);
        return static_cast<int>((std::time(nullptr) + slept_ms_ / 1000) % 60);
    }
    void sleep_ms(int ms) override { slept_ms_ += ms > 0 ? ms : 0; }
    long slept_ms() const { return slept_ms_; }

    class SilentWait {
    public:
        explicit SilentWait(ManualLibraryClock& clock) : clock_(clock) { clock_.silent_ = true; }
        ~SilentWait() { clock_.silent_ = false; }
        SilentWait(const SilentWait&) = delete;
        SilentWait& operator=(const SilentWait&) = delete;

    private:
        ManualLibraryClock& clock_;
    };

private:
    long slept_ms_ = 0;
    bool silent_ = false;
    long looks_ = 0;
};

}  // namespace tripdesk::testing
