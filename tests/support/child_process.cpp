/*
 * Starts a program with posix_spawn, sending its standard output to a pipe or /dev/null or leaving
 * it as the test's own, and keeps its pid until the process is reaped. Both ended() (non-blocking)
 * and wait() (blocking) store the exit status and set pid_ to -1, so the process is reaped at most
 * once and later calls just return the stored status. The destructor sends SIGTERM only to a
 * process still running, then waits and closes any pipe first_line() left open.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

extern char** environ;

namespace tripdesk::testing {

ChildProcess::ChildProcess(const std::vector<std::string>& argv, Output output) {
    std::vector<char*> raw;
    // posix_spawn wants char* pointers; the strings stay alive in argv for the whole call.
    for (const auto& a : argv) raw.push_back(const_cast<char*>(a.c_str()));
    // The argument list must end with a null pointer.
    raw.push_back(nullptr);
    int pipe_ends[2] = {-1, -1};
    if (output == Output::piped && ::pipe(pipe_ends) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output == Output::piped) {
        posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
        // The child drops its copy of the read end; only the parent reads.
        posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    } else if (output == Output::discarded) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    const int rc = ::posix_spawn(&pid_, raw[0], &actions, nullptr, raw.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (output == Output::piped) {
        ::close(pipe_ends[1]);
        if (rc == 0) output_ = ::fdopen(pipe_ends[0], "r");
        else ::close(pipe_ends[0]);
    }
    if (rc != 0) {
        pid_ = -1;
        throw std::runtime_error("cannot start " + argv.at(0));
    }
}

void ChildProcess::send_signal(int signal_number) {
    if (!ended()) ::kill(pid_, signal_number);
}

ChildProcess::~ChildProcess() {
    if (!ended()) ::kill(pid_, SIGTERM);
    wait();
    if (output_) std::fclose(output_);
}

std::string ChildProcess::first_line() {
    std::string line;
    if (!output_) return line;
    // Reads byte by byte until a newline or EOF, so a program that prints nothing yields an empty
    // string.
    for (int c = std::fgetc(output_); c != EOF && c != '\n'; c = std::fgetc(output_)) line += static_cast<char>(c);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::fclose(output_);
    output_ = nullptr;
    return line;
}

bool ChildProcess::ended() {
    if (pid_ <= 0) return true;
    int status = 0;
    // waitpid gives 0 while the child runs and -1 on error; anything but the pid counts as not
    // ended.
    if (::waitpid(pid_, &status, WNOHANG) != pid_) return false;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    pid_ = -1;
    return true;
}

int ChildProcess::wait() {
    if (pid_ > 0) {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        // A child ended by the destructor's SIGTERM did not exit normally, so its status is -1.
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        pid_ = -1;
    }
    return status_;
}

}  // namespace tripdesk::testing
