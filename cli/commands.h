#pragma once
// The tripdesk commands, each in its own cli/cmd_*.cpp, and their table.
#include <span>

#include "cli/command.h"

namespace tripdesk::cli {

int run_export(const GlobalOptions& global, std::vector<std::string> args);
int run_image(const GlobalOptions& global, std::vector<std::string> args);
int run_fleet(const GlobalOptions& global, std::vector<std::string> args);
int run_journal(const GlobalOptions& global, std::vector<std::string> args);
int run_map(const GlobalOptions& global, std::vector<std::string> args);
int run_logger(const GlobalOptions& global, std::vector<std::string> args);
int run_mail(const GlobalOptions& global, std::vector<std::string> args);
int run_mail_login(const GlobalOptions& global, std::vector<std::string> args);  // `mail login`
int run_private(const GlobalOptions& global, std::vector<std::string> args);
int run_records(const GlobalOptions& global, std::vector<std::string> args);
int run_scan(const GlobalOptions& global, std::vector<std::string> args);
int run_tracker(const GlobalOptions& global, std::vector<std::string> args);

struct Command {
    const char* name;
    const char* usage;  // one line per form, without the program name
    CommandFn run;
};

// Every command in the order the usage text lists them.
std::span<const Command> command_table();

}  // namespace tripdesk::cli
