#pragma once
// The windows' sleeper in tests against the simulated tracker. A wait while
// one of the links it made is open paces the tracker (the simulator sees a
// restart in the silence of the DTR pulse) and is real; every other wait (the
// pause after an identification, the blinks of the failure signal) goes to a
// manual clock and costs nothing.
#include <memory>
#include <string>

#include "device/dtr_recording_link.h"
#include "device/termios_link.h"

namespace tripdesk::device::testing {

class PortPacedSleeper final : public Sleeper {
public:
    explicit PortPacedSleeper(Sleeper& real) : real_(real) {}

    void sleep_ms(int ms) override {
        if (open_links_ > 0) {
            real_.sleep_ms(ms);
        } else {
            clock_.sleep_ms(ms);
        }
    }

    // A port link whose being open this sleeper follows.
    std::unique_ptr<SerialLink> make_link() { return std::make_unique<FollowedLink>(open_links_); }

private:
    class FollowedLink final : public SerialLink {
    public:
        explicit FollowedLink(int& open_links) : open_links_(open_links) {}
        ~FollowedLink() override { forget(); }

        void open(const std::string& port) override {
            link_.open(port);
            if (!counted_) ++open_links_;
            counted_ = true;
        }
        void close() override {
            link_.close();
            forget();
        }
        bool is_open() const override { return link_.is_open(); }
        void purge() override { link_.purge(); }
        void set_dtr(bool on) override { link_.set_dtr(on); }
        int pending() override { return link_.pending(); }
        int write(const std::string& bytes) override { return link_.write(bytes); }
        std::string read(int max_bytes) override { return link_.read(max_bytes); }

    private:
        void forget() {
            if (counted_) --open_links_;
            counted_ = false;
        }

        TermiosLink link_;
        int& open_links_;
        bool counted_ = false;
    };

    Sleeper& real_;
    ManualClock clock_;
    int open_links_ = 0;
};

}  // namespace tripdesk::device::testing
