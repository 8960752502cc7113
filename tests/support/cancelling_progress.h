#pragma once
// A recording progress whose user cancels at the n-th pump or pause (1 = the
// first): from there on every pump and pause throws Cancelled, as the
// program's job runner does. With no n it only counts those points, so a
// test can cancel at each of them in turn.
#include <optional>

#include "support/recording_progress.h"

namespace tripdesk::testing {

class CancellingProgress final : public RecordingProgress {
public:
    explicit CancellingProgress(std::optional<int> cancel_at = std::nullopt) : cancel_at_(cancel_at) {}

    void pump() override {
        RecordingProgress::pump();
        reach_point();
    }
    void pause(int ms) override {
        RecordingProgress::pause(ms);
        reach_point();
    }
    bool cancelled() const override { return cancel_at_ && points_ >= *cancel_at_; }

    // The pumps and pauses reached so far.
    int points() const { return points_; }

private:
    void reach_point() {
        ++points_;
        if (cancelled()) throw Cancelled();
    }

    std::optional<int> cancel_at_;
    int points_ = 0;
};

}  // namespace tripdesk::testing
