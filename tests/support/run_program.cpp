/*
 * Starts a child with fork and exec, with stdin on /dev/null and stdout and stderr on two pipes,
 * and gathers its outputs and how it ended into a CommandRun. Every public entry point goes
 * through spawn, whose Place can set the working folder and replace the environment. spawn reads
 * both pipes through drain until each reaches end of file, and only then reaps the child.
 */
#include "support/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace tripdesk::testing {

namespace {

// Reads both pipes until the program has closed them.
void drain(int out_fd, int err_fd, CommandRun& run) {
    // poll ignores entries with a negative fd, so a pipe set to -1 at its end of file drops out
    // while the other is still read.
    pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
    std::string* sinks[2] = {&run.out, &run.err};
    int open_count = 2;
    while (open_count > 0) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            // POLLHUP and POLLERR count too, because a closed pipe may report only a hang-up; the
            // read that follows returns 0 and closes it.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buf[4096];
            const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
            // A read interrupted by a signal leaves the pipe open to be polled again; end of file
            // or any other read error closes it.
            if (n > 0) {
                sinks[i]->append(buf, static_cast<size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open_count;
            }
        }
    }
}

// Where the child starts; the caller's folder and environment when null.
struct Place {
    const std::string* folder = nullptr;
    const std::vector<std::string>* environment = nullptr;
};

CommandRun spawn(const std::string& program, const std::vector<std::string>& args, ChildSetup setup, Place place) {
    int out_pipe[2], err_pipe[2];
    // O_CLOEXEC keeps all four pipe ends out of the started program; the copies dup2 places on 1
    // and 2 lack the flag, so only they survive exec.
    if (::pipe2(out_pipe, O_CLOEXEC) != 0 || ::pipe2(err_pipe, O_CLOEXEC) != 0) std::abort();
    // Flushing every stdio stream before fork stops buffered test output from being written twice,
    // once by each process.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int nothing = ::open("/dev/null", O_RDONLY);  // no program waits for input
        ::dup2(nothing, 0);
        ::dup2(out_pipe[1], 1);
        ::dup2(err_pipe[1], 2);
        if (setup.apply) setup.apply(setup.context);
        // A failed chdir or exec ends the child with status 127, and its message lands in run.err
        // through the redirected stderr.
        if (place.folder && ::chdir(place.folder->c_str()) != 0) {
            std::perror("chdir");
            ::_exit(127);
        }
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (place.environment) {
            std::vector<char*> envp;
            for (const auto& v : *place.environment) envp.push_back(const_cast<char*>(v.c_str()));
            envp.push_back(nullptr);
            ::execve(program.c_str(), argv.data(), envp.data());
        } else {
            ::execv(program.c_str(), argv.data());
        }
        std::perror("exec");
        ::_exit(127);
    }
    ::close(out_pipe[1]);
    ::close(err_pipe[1]);
    // The parent closed its write ends just above; while it held one, drain would never see end of
    // file.
    CommandRun run;
    drain(out_pipe[0], err_pipe[0], run);
    int raw = 0;
    // waitpid is retried when a signal interrupts it; when a signal ended the child, status keeps
    // its -1 default.
    while (::waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
    if (WIFSIGNALED(raw)) run.signal = WTERMSIG(raw);
    return run;
}

}  // namespace

CommandRun run_program(const std::string& program, const std::vector<std::string>& args, ChildSetup setup) {
    return spawn(program, args, setup, {});
}

CommandRun run_program_in(const std::string& folder, const std::vector<std::string>& environment,
                          const std::vector<std::string>& argv) {
    // argv must not be empty: its first entry is the program path, which also becomes the child's
    // argv[0].
    return spawn(argv.front(), {argv.begin() + 1, argv.end()}, {}, {&folder, &environment});
}

CommandRun run_tripdesk(const std::vector<std::string>& args, ChildSetup setup) {
    return run_program(std::string(TRIPDESK_BIN_DIR) + "/tripdesk", args, setup);
}

CommandRun run_tripdesk(const std::vector<std::string>& args, const std::vector<std::string>& environment) {
    std::vector<std::string> merged = environment;
    // name keeps its '=', so HOME= matches HOME=/x but not HOMEDIR=/x; a caller entry without '='
    // gives npos + 1, which wraps to 0, an empty name that every given entry starts with.
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view own(*entry);
        const std::string_view name = own.substr(0, own.find('=') + 1);
        const bool replaced = std::any_of(environment.begin(), environment.end(),
                                          [&](const std::string& e) { return e.starts_with(name); });
        if (!replaced) merged.emplace_back(own);
    }
    return spawn(std::string(TRIPDESK_BIN_DIR) + "/tripdesk", args, {}, {nullptr, &merged});
}

CommandRun run_shell(const std::string& command_line) { return run_program("/bin/sh", {"-c", command_line}); }

std::string shell_quoted(const std::string& arg) {
    std::string q = "'";
    // Each single quote becomes '\'' (close the quoting, an escaped quote, reopen), so it's
    // becomes 'it'\''s'.
    for (const char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

}  // namespace tripdesk::testing
