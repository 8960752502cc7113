/*
 * Runs the logger_sim program as a child process inside a test's own temporary port folder and
 * lets the test read what it logged. The constructor waits for its READY line before pointing
 * DLR4470_PORT_DIR at that folder. log() rereads sim.log on each call, and logged() and
 * logged_before() poll it, since the simulator runs alongside the test.
 */
#include "support/logger_sim.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace tripdesk::testing {

namespace {
// Until a test starts a simulator, the library finds no port at all: a test
// never opens a real serial port of the machine.
const bool no_real_ports = [] { return setenv("DLR4470_PORT_DIR", "/nonexistent/dlr4470-ports", 0) == 0; }();

// A log line is the line itself or starts with it and a space.
bool names(const std::string& logged, const std::string& line) {
    // rfind at position 0 can only match at the start, so "open" names "open COM3" but not
    // "opened".
    return logged == line || logged.rfind(line + " ", 0) == 0;
}
}  // namespace

LoggerSim::LoggerSim(const std::vector<std::string>& options, int com) {
    std::vector<std::string> args = {std::string(TRIPDESK_BIN_DIR) + "/logger_sim",
                                     "--port-dir", ports_.path(), "--com", std::to_string(com),
                                     "--log", ports_.file("sim.log"), "--save-upload", upload_file()};
    args.insert(args.end(), options.begin(), options.end());
    sim_ = std::make_unique<ChildProcess>(args, ChildProcess::Output::piped);
    const std::string line = sim_->first_line();
    // The first output line must begin with READY; anything else, an empty line included, throws
    // before the port folder is set in the environment.
    if (line.rfind("READY", 0) != 0) throw std::runtime_error("logger_sim did not start: " + line);
    setenv("DLR4470_PORT_DIR", ports_.path().c_str(), 1);
}

std::vector<std::string> LoggerSim::log() const {
    std::vector<std::string> lines;
    std::ifstream in(ports_.file("sim.log"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool LoggerSim::logged(const std::string& line) const {
    // Makes 200 tries 10 ms apart, about two seconds, rereading the whole log each time.
    for (int attempt = 0; attempt < 200; ++attempt) {
        for (const auto& l : log()) {
            if (names(l, line)) return true;
        }
        usleep(10000);
    }
    return false;
}

bool LoggerSim::logged_before(const std::string& line, const std::string& later) const {
    for (int attempt = 0; attempt < 200; ++attempt) {
        bool seen = false;
        for (const auto& l : log()) {
            // The first line naming later decides the result: seen then tells whether line came
            // before it.
            if (names(l, later)) return seen;
            seen = seen || names(l, line);
        }
        usleep(10000);
    }
    throw std::runtime_error("logger_sim never logged \"" + later + "\"");
}

void use_empty_port_folder(const TempFolder& folder) {
    setenv("DLR4470_PORT_DIR", folder.path().c_str(), 1);
}

}  // namespace tripdesk::testing
