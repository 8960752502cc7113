#pragma once
// The user's journal places on the command line (cli/cmd_journal_places.cpp),
// reached as `tripdesk journal place add|list|remove`.
#include <string>
#include <vector>

#include "cli/command.h"

namespace tripdesk::cli {

int run_journal_place(const GlobalOptions& global, std::vector<std::string> args);

}  // namespace tripdesk::cli
