// The database shared with another program: edits of one trip from two
// connections at once all stay, a file another program locks is never
// taken for an empty one, a cache write that cannot happen is skipped, and
// reads made as one see one snapshot.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "store/annotations.h"
#include "store/geocoding_cache.h"
#include "store/store.h"
#include "store/store_notices.h"
#include "support/database_lock.h"
#include "support/temp_folder.h"

namespace tripdesk::store {
namespace {

using namespace std::chrono;
using testing::DatabaseLock;
using testing::TempFolder;

constexpr CalendarDate kDay{year(2009), month(3), day(15)};
const auto kNow = sys_days(kDay) + hours(10);
constexpr int kShortWaitMs = 300;

// One connection writes the purposes of 40 trips while another writes their
// flags, interleaved: each change writes only its own column, so all 80 stay.
TEST(StoreSharing, TwoConnectionsEditingTheSameTripsKeepEveryField) {
    TempFolder folder;
    Store purposes = Store::open(folder.path(), kNow);
    Store flags = Store::open(folder.path(), kNow);
    constexpr int kTrips = 40;
    std::thread a([&] {
        for (int r = 1; r <= kTrips; ++r) set_trip_purpose(purposes.db(), "BA-123AB", {kDay, r}, "účel " + std::to_string(r));
    });
    std::thread b([&] {
        for (int r = 1; r <= kTrips; ++r) set_trip_private(flags.db(), "ba-123ab", {kDay, r}, r % 2 == 0);
    });
    a.join();
    b.join();
    const auto notes = trip_annotations(Store::open(folder.path(), kNow).db(), "BA-123AB", kDay, kDay);
    ASSERT_EQ(notes.size(), static_cast<size_t>(kTrips));
    for (int r = 1; r <= kTrips; ++r) {
        const TripAnnotation& n = notes.at({kDay, r});
        EXPECT_EQ(n.purpose, "účel " + std::to_string(r));
        EXPECT_EQ(n.corrected_private, r % 2 == 0) << r;
    }
}

TEST(StoreSharing, AFileAnotherProgramLocksIsNotTakenForAnEmptyOne) {
    TempFolder folder;
    {
        Store store = Store::open(folder.path(), kNow);
        set_trip_purpose(store.db(), "BA-123AB", {kDay, 2}, "Porada");
    }
    const std::string path = folder.file(kDatabaseFileName);
    DatabaseLock lock(path, DatabaseLock::Kind::exclusive);
    Store store = Store::open(folder.path(), kNow, kShortWaitMs);
    EXPECT_FALSE(store.saves());
    EXPECT_FALSE(store.content_read());
    EXPECT_EQ(store.condition().content, StoreCondition::Content::in_use);
    const std::string why = unread_content_notice(store.condition(), path);
    EXPECT_NE(why.find("používa iný program"), std::string::npos) << why;
    EXPECT_NE(why.find(path), std::string::npos) << why;
}

TEST(StoreSharing, ACacheWriteThatCannotHappenIsSkippedAndReadsGoOn) {
    TempFolder folder;
    {
        Store store = Store::open(folder.path(), kNow);
        set_trip_purpose(store.db(), "BA-123AB", {kDay, 2}, "Porada");
    }
    DatabaseLock lock(folder.file(kDatabaseFileName), DatabaseLock::Kind::write);
    Store store = Store::open(folder.path(), kNow, kShortWaitMs);
    EXPECT_TRUE(store.content_read());
    EXPECT_EQ(trip_annotations(store.db(), "BA-123AB", kDay, kDay).at({kDay, 2}).purpose, "Porada");

    GeocodingCache cache(store.db(), 30);
    cache.put(48.1, 17.1, "s", "Hlavná 1", kDay);  // waits briefly, then gives up
    EXPECT_NE(cache.skipped_writes().find("locked"), std::string::npos) << cache.skipped_writes();
    cache.put(48.2, 17.2, "s", "Hlavná 2", kDay);  // skipped without another try
    EXPECT_EQ(cache.find(48.1, 17.1, "s", kDay), std::nullopt);
}

// Within a read transaction another connection's change is not seen, nor
// half of it; once it ends, the change is there. It ends whether or not
// anything was read, and the connection writes again afterwards.
TEST(StoreSharing, ReadsMadeAsOneSeeOneSnapshot) {
    TempFolder folder;
    Store reader = Store::open(folder.path(), kNow);
    Store writer = Store::open(folder.path(), kNow);
    GeocodingCache cache(reader.db(), 30);
    GeocodingCache other(writer.db(), 30);
    other.put(48.1, 17.1, "s", "Hlavná 1", kDay);
    {
        ReadTransaction snapshot(reader.db());
        EXPECT_EQ(cache.find(48.1, 17.1, "s", kDay), "Hlavná 1");
        other.put(48.1, 17.1, "s", "Hlavná 2", kDay);
        other.put(48.2, 17.2, "s", "Nová 3", kDay);
        EXPECT_EQ(cache.find(48.1, 17.1, "s", kDay), "Hlavná 1");
        EXPECT_EQ(cache.find(48.2, 17.2, "s", kDay), std::nullopt);
    }
    EXPECT_EQ(cache.find(48.1, 17.1, "s", kDay), "Hlavná 2");
    EXPECT_EQ(cache.find(48.2, 17.2, "s", kDay), "Nová 3");
    { ReadTransaction nothing_read(reader.db()); }
    cache.put(48.3, 17.3, "s", "Tretia 4", kDay);
    EXPECT_EQ(cache.skipped_writes(), "");
    EXPECT_EQ(other.find(48.3, 17.3, "s", kDay), "Tretia 4");
    // Inside a change it is that change's read: it neither fails nor ends the change.
    {
        Transaction change(reader.db());
        { ReadTransaction inner(reader.db()); }
        cache.put(48.4, 17.4, "s", "Štvrtá 5", kDay);
        change.commit();
    }
    EXPECT_EQ(cache.skipped_writes(), "");
    EXPECT_EQ(other.find(48.4, 17.4, "s", kDay), "Štvrtá 5");
}

}  // namespace
}  // namespace tripdesk::store
