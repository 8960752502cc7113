#include "map/track_loader.h"

#include "common/io_error.h"

namespace tripdesk::map {

namespace {

// Ends a read between two day files once a newer request came.
class Superseded final : public Progress {
public:
    explicit Superseded(std::function<bool()> wanted) : wanted_(std::move(wanted)) {}
    void pump() override {
        if (!wanted_()) throw Cancelled();
    }
    bool cancelled() const override { return !wanted_(); }

private:
    std::function<bool()> wanted_;
};

}  // namespace

TrackLoader::TrackLoader(std::function<void(LoadedTracks)> done) : done_(std::move(done)) {
    thread_ = std::thread([this] { run(); });
}

TrackLoader::~TrackLoader() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    woken_.notify_one();
    thread_.join();
}

uint64_t TrackLoader::load(std::string folder, std::vector<std::string> day_files, MapTrackOptions options) {
    uint64_t number;
    {
        std::lock_guard lock(mutex_);
        number = ++newest_;
        pending_ = Request{std::move(folder), std::move(day_files), options};
    }
    woken_.notify_one();
    return number;
}

bool TrackLoader::wanted(uint64_t number) const {
    std::lock_guard lock(mutex_);
    return number == newest_ && !stopping_;
}

void TrackLoader::run() {
    for (;;) {
        Request request;
        uint64_t number;
        {
            std::unique_lock lock(mutex_);
            woken_.wait(lock, [this] { return stopping_ || pending_; });
            if (stopping_) return;
            request = std::move(*pending_);
            pending_.reset();
            number = newest_;
        }
        LoadedTracks result{number, {}, {}};
        Superseded progress([this, number] { return wanted(number); });
        try {
            result.tracks = load_map_tracks(request.folder, request.day_files, request.options, progress);
        } catch (const Cancelled&) {
            continue;
        } catch (const std::exception& e) {
            result.error = error_text(e);  // an unreadable file, or one the decoder refuses
        }
        // Checked under the lock with the call, so that the destructor, once
        // it holds the lock, knows no result is delivered any more; `done`
        // must therefore not call load().
        std::lock_guard lock(mutex_);
        if (number == newest_ && !stopping_) done_(std::move(result));
    }
}

}  // namespace tripdesk::map
