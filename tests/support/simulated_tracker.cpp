/*
 * Runs the tracker_sim tool with its counters and received image kept as files in a TempFolder,
 * and reads them back. The constructor takes the simulator's first output line as its port.
 */
#include "support/simulated_tracker.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "support/files.h"

namespace tripdesk::testing {

SimulatedTracker::SimulatedTracker(const std::vector<std::string>& options) {
    std::vector<std::string> args{std::string(TRIPDESK_BIN_DIR) + "/tracker_sim", "--stats", work_.file("stats"),
                                  "--record", work_.file("image"), "--lifetime-s", "60"};
    args.insert(args.end(), options.begin(), options.end());
    sim_ = std::make_unique<ChildProcess>(args, ChildProcess::Output::piped);
    port_ = sim_->first_line();
    if (port_.empty()) throw std::runtime_error("tracker_sim printed no port");
}

int SimulatedTracker::read_stat(const std::string& key) const {
    std::ifstream in(work_.file("stats"));
    std::string line;
    while (std::getline(in, line)) {
        // Only a line starting with key= counts: key pages reads 12 from pages=12 and ignores
        // pagesize=4.
        if (line.rfind(key + "=", 0) == 0) return std::atoi(line.c_str() + key.size() + 1);
    }
    return 0;
}

int SimulatedTracker::stat(const std::string& key) const {
    int value = read_stat(key);
    // Each pass sleeps 50 ms; from the second pass on, a reading equal to the one before it ends
    // the loop, so at least 100 ms pass.
    for (int i = 0; i < 20; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const int again = read_stat(key);
        if (again == value && i >= 1) break;
        value = again;
    }
    return value;
}

std::string SimulatedTracker::recorded_image() const { return read_file(work_.file("image")); }

}  // namespace tripdesk::testing
