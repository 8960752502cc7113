/*
 * Starts argv[0] by posix_spawn, without a PATH search and with standard input from /dev/null. It
 * then polls waitpid without blocking every 50 ms and pumps progress until the child ends.
 */
#include "export/html/html_process_starter.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

#include "common/progress.h"

extern char** environ;

namespace tripdesk::html {

int SpawnProcessStarter::run_and_wait(const std::vector<std::string>& argv, Progress& progress) {
    if (argv.empty()) return -1;
    std::vector<char*> cargv;
    cargv.reserve(argv.size() + 1);
    // posix_spawn takes char*, and the strings in argv outlive the call.
    for (const auto& arg : argv) cargv.push_back(const_cast<char*>(arg.c_str()));
    cargv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int rc = ::posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;

    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            if (WIFEXITED(status)) return WEXITSTATUS(status);
            // A child ended by a signal reports 128 plus the signal's number, so signal 9 gives
            // 137.
            return 128 + WTERMSIG(status);
        }
        // An interrupted waitpid is retried on the next round.
        if (done < 0 && errno != EINTR) return -1;
        progress.pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

}  // namespace tripdesk::html
