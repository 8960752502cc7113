#pragma once
// The library's time: the wall-clock second its answer waits count in, and
// the pause it gives the logger to restart. The real clock serves every
// caller of the exports; a program built from the library's objects (its
// tests) may put another in place, so that waits no test times cost nothing.
namespace dlr {

class Clock {
public:
    virtual ~Clock() = default;
    // The second of the current UTC minute, 0 to 59.
    virtual int second() = 0;
    virtual void sleep_ms(int ms) = 0;
};

Clock& library_clock();
// Puts `replacement` in place of the real clock; nullptr puts the real one back.
void use_clock(Clock* replacement);

}  // namespace dlr
