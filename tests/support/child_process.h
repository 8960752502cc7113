#pragma once
// A program a test starts beside itself (a simulator, a local server, a
// tool): started with posix_spawn, and stopped with SIGTERM and waited for
// when the object ends, so no test leaves a process behind.
#include <sys/types.h>

#include <cstdio>
#include <string>
#include <vector>

namespace tripdesk::testing {

class ChildProcess {
public:
    // What becomes of the program's standard output and error.
    enum class Output {
        inherited,  // the test's own
        piped,      // the first line of standard output readable with first_line()
        discarded,  // both to /dev/null
    };

    // Starts argv[0] (a path) with the arguments; throws std::runtime_error
    // when it cannot start.
    explicit ChildProcess(const std::vector<std::string>& argv, Output output = Output::inherited);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The first line of standard output without its line end (Output::piped),
    // the line a simulator prints once it is ready; the pipe is closed after
    // it. Empty when the program printed none.
    std::string first_line();
    // Sends the program a signal (SIGINT: what Ctrl+C sends).
    void send_signal(int signal_number);
    // True once the program has ended; does not wait.
    bool ended();
    // Waits for the program to end; its exit status, -1 when a signal ended it.
    int wait();

private:
    pid_t pid_ = -1;
    int status_ = -1;
    std::FILE* output_ = nullptr;
};

}  // namespace tripdesk::testing
