#pragma once
// Runs a program as the user would, its output thrown away, and reports
// what the kernel counted for it: CPU time and peak memory.
#include <string>
#include <vector>

namespace tripdesk::bench {

struct ChildUsage {
    double cpu_ms = 0.0;     // user + system
    double peak_rss_mb = 0.0;  // the largest resident set
};

// stdout and stderr go to /dev/null; throws std::runtime_error when the
// program cannot start or does not exit with status 0.
ChildUsage run_child(const std::vector<std::string>& args);

}  // namespace tripdesk::bench
