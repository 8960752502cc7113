#pragma once
// Merging and splitting the journal's trips on the command line
// (cli/cmd_journal_regroup.cpp), reached as `tripdesk journal merge|split`.
#include <string>
#include <vector>

#include "cli/command.h"

namespace tripdesk::cli {

int run_journal_merge(const GlobalOptions& global, std::vector<std::string> args);
int run_journal_split(const GlobalOptions& global, std::vector<std::string> args);

}  // namespace tripdesk::cli
