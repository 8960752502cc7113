#pragma once
// The readability pause after an operation's output was written for good.
#include "common/progress.h"

namespace tripdesk {

// A cancel arriving now has nothing left to undo, so it only ends the pause
// and the operation ends as done (its result and texts as without the
// cancel); a cancelled operation would otherwise report as cancelled an
// output that already replaced the old one.
inline void pause_after_output(Progress& progress, int ms) {
    try {
        progress.pause(ms);
    } catch (const Cancelled&) {
    }
}

}  // namespace tripdesk
