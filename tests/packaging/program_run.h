#pragma once
// Runs a program the way a user's shell would: in a given current folder,
// with exactly the environment given, keeping its exit status and outputs.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "common/file_system.h"

namespace tripdesk::packaging::testing {

struct ProgramRun {
    int status = -1;  // -1: not started or killed by a signal
    std::string out;
    std::string err;
};

// argv[0] is the program's path. `scratch` is a folder for the captured outputs.
inline ProgramRun run_program(std::vector<std::string> argv, const std::string& cwd,
                              std::vector<std::string> env, const std::string& scratch) {
    std::vector<char*> args, vars;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    for (auto& v : env) vars.push_back(v.data());
    vars.push_back(nullptr);
    const std::string out = scratch + "/stdout.txt";
    const std::string err = scratch + "/stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    ProgramRun run;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), vars.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = read_whole_file(out);
    run.err = read_whole_file(err);
    return run;
}

}  // namespace tripdesk::packaging::testing
