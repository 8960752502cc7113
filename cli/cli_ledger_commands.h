#pragma once
// The journal's ledger commands, reached as verbs of `tripdesk journal`.
#include <string>
#include <vector>

#include "cli/command.h"

namespace tripdesk::cli {

int run_journal_verify(const GlobalOptions& global, std::vector<std::string> args);
int run_journal_history(const GlobalOptions& global, std::vector<std::string> args);
// cli/cmd_journal_records.cpp
int run_journal_vehicle(const GlobalOptions& global, std::vector<std::string> args);
int run_journal_purchase(const GlobalOptions& global, std::vector<std::string> args);

}  // namespace tripdesk::cli
