/*
 * Counts how many times the library clock's second has changed across update calls.
 */
#include "devlib/second_ticks.h"

#include "devlib/clock.h"

namespace dlr {

void SecondTicks::update() {
    const int second = library_clock().second();
    if (second != remembered_second_) {
        ++count_;
        remembered_second_ = second;
    }
}

}  // namespace dlr
