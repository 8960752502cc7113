#pragma once
// A Progress for commands: status texts go to stderr, one per line, and the
// readability pauses are skipped (pacing waits of a service are not pauses);
// Ctrl+C stops the command at its next step (cli/interrupt.h).
#include <cstdio>

#include "cli/interrupt.h"

namespace tripdesk::cli {

class StatusProgress final : public InterruptibleProgress {
public:
    void status(const Text& text) override { std::fprintf(stderr, "%s\n", text.slovak().c_str()); }
};

}  // namespace tripdesk::cli
