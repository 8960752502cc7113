#pragma once
// `tripdesk export KIND ...`: each export kind in its own
// cli/cmd_export_<kind>.cpp; cli/cmd_export.cpp lists them.
#include "cli/command.h"

namespace tripdesk::cli {

int run_export_gpx(const GlobalOptions& global, std::vector<std::string> args);
int run_export_html(const GlobalOptions& global, std::vector<std::string> args);
int run_export_kml(const GlobalOptions& global, std::vector<std::string> args);
int run_export_logbook(const GlobalOptions& global, std::vector<std::string> args);
int run_export_mrp(const GlobalOptions& global, std::vector<std::string> args);
int run_export_stops(const GlobalOptions& global, std::vector<std::string> args);

}  // namespace tripdesk::cli
