#pragma once
// Trip suggestions on the command line (cli/cmd_journal_suggest.cpp),
// reached as `tripdesk journal suggest` and `tripdesk journal confirm`.
#include <string>
#include <vector>

#include "cli/command.h"

namespace tripdesk::cli {

int run_journal_suggest(const GlobalOptions& global, std::vector<std::string> args);
int run_journal_confirm(const GlobalOptions& global, std::vector<std::string> args);

}  // namespace tripdesk::cli
