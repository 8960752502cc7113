// The map's reading of a selection on a thread of its own: a newer request
// stops an older one at its next day file and only the newest result is
// delivered; a file that cannot be read is reported and the loader goes on.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <vector>

#include "map/track_loader.h"
#include "support/day_drive.h"
#include "support/files.h"
#include "support/held_day_file.h"
#include "support/temp_folder.h"

using namespace tripdesk;
using namespace tripdesk::map;
using namespace tripdesk::testing;

namespace {

// What the loader delivered, waited for from the test's thread.
class Deliveries {
public:
    std::function<void(LoadedTracks)> receiver() {
        return [this](LoadedTracks loaded) {
            std::lock_guard lock(mutex_);
            results_.push_back(std::move(loaded));
            arrived_.notify_all();
        };
    }
    // The results once `count` have come.
    std::vector<LoadedTracks> wait_for(size_t count) {
        std::unique_lock lock(mutex_);
        arrived_.wait(lock, [&] { return results_.size() >= count; });
        return results_;
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<LoadedTracks> results_;
};

std::string day_bytes(const TempFolder& folder, double lat) {
    const std::string path = folder.file("scratch.GPS");
    save_day(path, drive({{8 * 3600, 30, 60, false, 0.0, 0.002}}, lat));
    return read_file(path);
}

}  // namespace

// The older request's read is held inside its first file; its second file is
// a pipe nobody ever writes, so reading on would never end. The newer request
// is made meanwhile: the older stops before its second file, its result is
// dropped, and the newer one's is the only one delivered.
TEST(TrackLoader, ANewerRequestOvertakesOneStillBeingRead) {
    TempFolder card;
    HeldDayFile held(card.file("150309.GPS"));
    HeldDayFile never(card.file("160309.GPS"));
    save_day(card.file("170309.GPS"), drive({{8 * 3600, 30, 60, true, 0.002, 0.0}}));
    Deliveries deliveries;
    std::vector<LoadedTracks> results;
    uint64_t older = 0, newer = 0;
    {
        TrackLoader loader(deliveries.receiver());
        older = loader.load(card.path(), {"150309.GPS", "160309.GPS"}, {});
        held.wait_for_reader();
        newer = loader.load(card.path(), {"170309.GPS"}, {});
        held.release(day_bytes(card, 48.14));
        results = deliveries.wait_for(1);
    }
    EXPECT_GT(newer, older);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].request, newer);
    EXPECT_EQ(results[0].tracks.days, std::vector<std::string>{"170309.GPS"});
    ASSERT_EQ(results[0].tracks.trips.size(), 1u);
    EXPECT_TRUE(results[0].tracks.trips[0].private_trip);
    EXPECT_FALSE(results[0].error);
}

TEST(TrackLoader, AFileThatCannotBeReadIsReportedAndTheNextRequestServed) {
    TempFolder card;
    save_day(card.file("150309.GPS"), drive({{8 * 3600, 30, 60, false, 0.0, 0.002}}));
    Deliveries deliveries;
    TrackLoader loader(deliveries.receiver());
    const uint64_t missing = loader.load(card.path(), {"150309.GPS", "990309.GPS"}, {});
    const std::vector<LoadedTracks> first = deliveries.wait_for(1);
    EXPECT_EQ(first[0].request, missing);
    ASSERT_TRUE(first[0].error);
    EXPECT_NE(first[0].error->slovak().find("990309.GPS"), std::string::npos) << first[0].error->slovak();
    EXPECT_TRUE(first[0].tracks.trips.empty());

    const uint64_t present = loader.load(card.path(), {"150309.GPS"}, {});
    const std::vector<LoadedTracks> second = deliveries.wait_for(2);
    EXPECT_EQ(second[1].request, present);
    EXPECT_FALSE(second[1].error);
    EXPECT_EQ(second[1].tracks.trips.size(), 1u);
}
