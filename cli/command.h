#pragma once
// The tripdesk command line: global options, exit statuses and argument
// helpers the commands share. The commands are listed in cli/command_table.cpp.
#include <string>
#include <utility>
#include <vector>

namespace tripdesk::cli {

// Exit statuses.
constexpr int kOk = 0;
constexpr int kFailed = 1;  // the operation failed or had nothing to do
constexpr int kUsage = 2;

struct GlobalOptions {
    std::string home;                                           // --home DIR or TRIPDESK_HOME
    std::string ini;                                            // --ini FILE
    std::vector<std::pair<std::string, std::string>> settings;  // --set SECTION.KEY=VALUE
};

// Thrown by a command for a usage error; main prints it and the usage line.
struct UsageError {
    std::string message;
};

// A command's body: the arguments after its name; returns the exit status.
using CommandFn = int (*)(const GlobalOptions& global, std::vector<std::string> args);

// Takes "--name VALUE" out of args; empty when absent. Throws UsageError when
// the value is missing.
std::string take_option(std::vector<std::string>& args, const std::string& name);
// Takes a "--name" flag out of args.
bool take_flag(std::vector<std::string>& args, const std::string& name);

}  // namespace tripdesk::cli
