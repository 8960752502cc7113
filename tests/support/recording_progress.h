#pragma once
// A progress reporter that keeps what a long operation reported, for tests:
// its texts in Slovak. Pauses are added up, never slept. A text whose
// constant has no row in the windows' tables ends the test at once: the
// windows would show it in Slovak whatever their language.
#include <string>
#include <vector>

#include "common/progress.h"

namespace tripdesk::testing {

// Aborts, naming the constant, unless the windows' tables know `text`.
void require_table_row(const Text& text);

class RecordingProgress : public Progress {
public:
    void title(const Text& text) override {
        require_table_row(text);
        titles.push_back(text.slovak());
        events.push_back("title " + titles.back());
    }
    void maximum(int max) override {
        maximums.push_back(max);
        events.push_back("max " + std::to_string(max));
    }
    void position(int pos) override {
        positions.push_back(pos);
        events.push_back("pos " + std::to_string(pos));
    }
    void step() override {
        ++steps;
        events.push_back("step");
    }
    void status(const Text& text) override {
        require_table_row(text);
        statuses.push_back(text.slovak());
        events.push_back("status " + statuses.back());
    }
    // Counted only: how often an operation pumps depends on timing.
    void pump() override { ++pumps; }
    void pause(int ms) override {
        paused_ms += ms;
        events.push_back("pause " + std::to_string(ms));
    }

    // The last maximum set; -1 when none was.
    int last_maximum() const { return maximums.empty() ? -1 : maximums.back(); }
    // The last position set; -1 when none was.
    int last_position() const { return positions.empty() ? -1 : positions.back(); }
    std::string last_status() const { return statuses.empty() ? std::string() : statuses.back(); }

    std::vector<std::string> titles;
    std::vector<std::string> statuses;
    std::vector<int> maximums;   // every maximum set, in order
    std::vector<int> positions;  // every position set, in order
    int steps = 0;
    int pumps = 0;
    int paused_ms = 0;
    // Every report but the pumps, in order: "title T", "max N", "pos N",
    // "step", "status S", "pause N".
    std::vector<std::string> events;
};

}  // namespace tripdesk::testing
