/*
 * Starts a program with posix_spawnp, its stdout and stderr opened on /dev/null. It waits for that
 * one child with wait4 and turns the kernel's resource usage into milliseconds of CPU and
 * megabytes of peak resident memory.
 */
#include "child_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <stdexcept>

extern char** environ;

namespace tripdesk::bench {

ChildUsage run_child(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    // posix_spawnp takes non-const char pointers, hence the cast; the list must end in nullptr.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawnp searches PATH for argv[0], so a bare program name works.
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) throw std::runtime_error("cannot start " + args[0]);
    int status = 0;
    struct rusage usage {};
    // wait4 reports the usage of this child alone.
    if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(args[0] + " failed");
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    // Microseconds divided by 1e3 give milliseconds, so 1 s and 250000 µs make 1250 ms; ru_maxrss
    // counts kilobytes on Linux, hence the division by 1024.
    return {ms(usage.ru_utime) + ms(usage.ru_stime), usage.ru_maxrss / 1024.0};
}

}  // namespace tripdesk::bench
