#pragma once
// Starts the simulated logger for a test and stops it again. Every test gets
// its own port folder, and DLR4470_PORT_DIR points the library at it, so no
// test ever opens a port it did not create.
#include <memory>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/temp_folder.h"

namespace tripdesk::testing {

class LoggerSim {
public:
    // Starts logger_sim on COM3 in a fresh port folder with the given options
    // and waits until its port is ready; sets DLR4470_PORT_DIR.
    explicit LoggerSim(const std::vector<std::string>& options = {}, int com = 3);
    LoggerSim(const LoggerSim&) = delete;
    LoggerSim& operator=(const LoggerSim&) = delete;

    // Lines the simulator logged (open, close, enter, exit, command ...).
    std::vector<std::string> log() const;
    // The simulator works beside the test: this waits up to two seconds for
    // a line equal to line or starting with it and a space.
    bool logged(const std::string& line) const;
    // Whether `line` was logged before `later`, as soon as `later` is there
    // (the simulator logs in the order things reach it, so a line missing
    // then never came first). Throws when `later` is not logged within two
    // seconds.
    bool logged_before(const std::string& line, const std::string& later) const;
    const std::string& port_folder() const { return ports_.path(); }
    std::string upload_file() const { return ports_.file("upload.bin"); }

private:
    TempFolder ports_;
    std::unique_ptr<ChildProcess> sim_;  // stopped before its folder goes
};

// Points DLR4470_PORT_DIR at an empty folder: a search finds nothing.
void use_empty_port_folder(const TempFolder& folder);

}  // namespace tripdesk::testing
