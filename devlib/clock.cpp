/*
 * Holds the library's current clock behind a pointer that starts at the real one, which reads
 * wall-clock seconds and sleeps with nanosleep; use_clock swaps it.
 */
#include "devlib/clock.h"

#include <time.h>

namespace dlr {

namespace {

class RealClock final : public Clock {
public:
    int second() override { return static_cast<int>(::time(nullptr) % 60); }
    void sleep_ms(int ms) override {
        timespec ts{ms / 1000, (ms % 1000) * 1000000L};
        nanosleep(&ts, nullptr);
    }
};

RealClock real_clock;
Clock* current = &real_clock;

}  // namespace

Clock& library_clock() { return *current; }

void use_clock(Clock* replacement) { current = replacement ? replacement : &real_clock; }

}  // namespace dlr
