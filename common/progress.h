#pragma once
// The progress interface every long operation reports through. The program's
// reporter drives the progress panel and status panel 2, the command line's
// prints the Slovak texts to the terminal, tests record them.
#include <stdexcept>
#include "common/text.h"

namespace tripdesk {

// A long operation the user cancelled stops by throwing this from its next
// pump or pause. Outputs are written through temporary files renamed at the
// end, so a cancelled operation leaves no half-written file behind.
class Cancelled : public std::runtime_error {
public:
    Cancelled() : std::runtime_error("Prerušené používateľom.") {}
};

// The status a cancelled operation leaves behind.
inline constexpr TextId kCancelledText{"bar_job_cancelled", " - prerušené používateľom ..."};

class Progress {
public:
    virtual ~Progress() = default;
    virtual void title(const Text& /*text*/) {}
    virtual void maximum(int /*max*/) {}
    virtual void position(int /*pos*/) {}
    virtual void step() {}
    // Status panel 2 of the main window.
    virtual void status(const Text& /*text*/) {}
    // A point between two steps: lets pending window messages run, and
    // throws Cancelled once the user has cancelled the operation.
    virtual void pump() {}
    // A pause that only keeps progress texts readable; front ends may skip it.
    virtual void pause(int /*ms*/) {}
    // Whether the user has cancelled the operation; for code that cannot
    // throw where it checks (a callback of a C library).
    virtual bool cancelled() const { return false; }
};

// Reports nowhere; for callers that do not show progress.
class NoProgress final : public Progress {};

}  // namespace tripdesk
