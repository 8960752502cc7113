#pragma once
// Reads a selection's day files for a map on a thread of its own, so that a
// window asking for a year of dense days stays responsive while they are
// read and projected. Only the newest request counts: a request made while
// another is read stops the older one at its next day file, and a result
// that a newer request overtook is never delivered.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/text.h"
#include "map/map_tracks.h"

namespace tripdesk::map {

struct LoadedTracks {
    uint64_t request = 0;  // what load() returned for it
    MapTracks tracks;      // empty when a file could not be read
    std::optional<Text> error;
};

class TrackLoader {
public:
    // `done` runs on the loader's thread with each request's result that no
    // newer request has overtaken by then; the receiver still compares the
    // request number, since a newer request may come while it is on its way.
    // It must not call load().
    explicit TrackLoader(std::function<void(LoadedTracks)> done);
    // Stops the read under way and waits for it: `done` is not called after.
    ~TrackLoader();
    TrackLoader(const TrackLoader&) = delete;
    TrackLoader& operator=(const TrackLoader&) = delete;

    // Asks for the day files of `folder` and returns the request's number,
    // higher than every earlier one.
    uint64_t load(std::string folder, std::vector<std::string> day_files, MapTrackOptions options);

private:
    struct Request {
        std::string folder;
        std::vector<std::string> day_files;
        MapTrackOptions options;
    };
    void run();
    // Whether request `number` is still the newest and the loader stays.
    bool wanted(uint64_t number) const;

    std::function<void(LoadedTracks)> done_;
    mutable std::mutex mutex_;
    std::condition_variable woken_;
    std::optional<Request> pending_;
    uint64_t newest_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace tripdesk::map
