#pragma once
// Debian's headless Chromium on a map page, with a fresh profile and every
// host name failing to resolve (so nothing leaves the machine) except the
// names a test maps to a local server; 127.0.0.1 stays reachable.
#include <filesystem>
#include <string>

#include "support/run_program.h"

namespace tripdesk::mapweaver::testing {

inline std::string file_url(const std::filesystem::path& page) { return "file://" + page.string(); }

// mode: "--dump-dom" or "--screenshot=FILE". extra_rules: host resolver
// rules ahead of the default ones, e.g. "MAP tiles.example 127.0.0.1, ".
// Returns Chromium's standard output.
inline std::string chromium(const std::filesystem::path& dir, const std::string& mode, const std::string& url,
                            const std::string& extra_rules = "") {
    const std::filesystem::path profile = dir / "profile";
    std::filesystem::remove_all(profile);
    std::filesystem::create_directories(profile);
    const std::string command =
        "/usr/bin/chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run "
        "--disable-background-networking --disable-component-update --disable-sync --hide-scrollbars "
        "--host-resolver-rules='" + extra_rules + "MAP * ~NOTFOUND, EXCLUDE 127.0.0.1' "
        "--window-size=1100,1700 --virtual-time-budget=3000 --user-data-dir='" + profile.string() + "' " + mode +
        " '" + url + "' 2>/dev/null";
    return tripdesk::testing::run_shell(command).out;
}

}  // namespace tripdesk::mapweaver::testing
