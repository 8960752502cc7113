#pragma once
// Progress of a long command on stderr: a one-line bar with the status text
// when stderr is a terminal, nothing otherwise (so pipes and logs stay
// clean). The readability pauses of the windows are skipped; Ctrl+C stops
// the command at its next step (cli/interrupt.h).
#include <cstdio>
#include <string>

#include "cli/interrupt.h"

namespace tripdesk::cli {

class TerminalProgress final : public InterruptibleProgress {
public:
    // Shows progress only when `out` is a terminal.
    explicit TerminalProgress(std::FILE* out = stderr);
    ~TerminalProgress() override;  // ends the bar's line
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    void title(const Text& text) override;
    void maximum(int max) override;
    void position(int pos) override;
    void step() override;
    void status(const Text& text) override;

private:
    void draw();

    std::FILE* out_;
    bool enabled_;
    bool drawn_ = false;
    std::string title_;
    std::string status_;
    int max_ = 0;
    int pos_ = 0;
    int last_permille_ = -1;
};

}  // namespace tripdesk::cli
