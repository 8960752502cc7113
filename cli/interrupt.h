#pragma once
// Ctrl+C and SIGTERM stop a long command at its next step: the progress
// reporters of the commands throw Cancelled from their next pump or pause,
// the command's outputs (written through temporary files) are left as they
// were, and tripdesk exits with 130. A second Ctrl+C ends the process at
// once, for a step that waits on something outside.
#include "common/progress.h"

namespace tripdesk::cli {

// The exit status of a command stopped by Ctrl+C (128 + SIGINT, as shells use).
constexpr int kInterrupted = 130;

// Installs the handlers; once, at start.
void stop_on_interrupt();

bool interrupted();

// A reporter that shows nothing and stops an interrupted command.
class InterruptibleProgress : public Progress {
public:
    void pump() override;
    void pause(int ms) override;
    bool cancelled() const override { return interrupted(); }
};

}  // namespace tripdesk::cli
