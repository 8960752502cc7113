#pragma once
// Runs a program for a test and keeps its exit status and both outputs
// (read through pipes while it runs, so a full pipe never stalls it); its
// input is empty.
#include <string>
#include <vector>

namespace tripdesk::testing {

struct CommandRun {
    int status = -1;  // exit status; -1 when a signal ended the program
    int signal = 0;   // the signal that ended it, else 0
    std::string out;
    std::string err;
};

// What runs in the child just before the program starts (the fault tests
// set limits and drop capabilities there); nothing by default.
struct ChildSetup {
    void (*apply)(const void* context) = nullptr;
    const void* context = nullptr;
};

// Runs `program` (a path) with `args` and waits for it.
CommandRun run_program(const std::string& program, const std::vector<std::string>& args, ChildSetup setup = {});

// Runs argv[0] (a path) with `argv` in the folder `folder`, with exactly the
// environment `environment` ("NAME=value" entries): a program as a user's
// shell would start it elsewhere.
CommandRun run_program_in(const std::string& folder, const std::vector<std::string>& environment,
                          const std::vector<std::string>& argv);

// Runs the built `tripdesk` command.
CommandRun run_tripdesk(const std::vector<std::string>& args, ChildSetup setup = {});

// Runs the built `tripdesk` command with `environment` ("NAME=value", such as
// a fresh HOME) set over the test's own environment.
CommandRun run_tripdesk(const std::vector<std::string>& args, const std::vector<std::string>& environment);

// Runs a command line through /bin/sh.
CommandRun run_shell(const std::string& command_line);

// `arg` quoted for /bin/sh, whatever it holds.
std::string shell_quoted(const std::string& arg);

}  // namespace tripdesk::testing
