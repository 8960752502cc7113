#include "cli/interrupt.h"

#include <csignal>

namespace tripdesk::cli {

namespace {

volatile std::sig_atomic_t g_interrupted = 0;

extern "C" void on_interrupt(int signal_number) {
    g_interrupted = 1;
    // The next one ends the process the usual way.
    std::signal(signal_number, SIG_DFL);
}

}  // namespace

void stop_on_interrupt() {
    std::signal(SIGINT, on_interrupt);
    std::signal(SIGTERM, on_interrupt);
}

bool interrupted() { return g_interrupted != 0; }

void InterruptibleProgress::pump() {
    if (interrupted()) throw Cancelled();
}

// Readability pauses are skipped on the command line; an interrupted command
// stops here as at a pump.
void InterruptibleProgress::pause(int /*ms*/) { pump(); }

}  // namespace tripdesk::cli
