// A database with one damaged page: the file is moved aside, every row that
// can still be read is carried into the new file, and the recovery is
// recorded and reported until the user acknowledges it.
#include <gtest/gtest.h>

#include "common/atomic_file.h"
#include "store/annotations.h"
#include "store/drivers.h"
#include "store/ledger.h"
#include "store/odometer.h"
#include "store/recovery.h"
#include "store/schema.h"
#include "store/store.h"
#include "store/store_notices.h"
#include "support/damaged_database.h"
#include "support/temp_folder.h"

namespace tripdesk::store {
namespace {

using namespace std::chrono;
using testing::TempFolder;

constexpr CalendarDate kDay{year(2009), month(3), day(15)};
// At 10:20:30 on kDay, which is why the moved file ends in .damaged-20090315-102030 and the
// recovery time reads "2009-03-15 10:20:30".
const auto kNow = sys_days(kDay) + hours(10) + minutes(20) + seconds(30);
using testing::kDamagedTrips;
using testing::make_damaged_database;
using testing::purpose_of;
constexpr int kTrips = kDamagedTrips;

TEST(StoreRecovery, EveryReadableRowIsCarriedOverAndTheRecoveryRecorded) {
    TempFolder folder;
    // Returns how many rows the damaged page cost. The asserts keep that count between 1 and under
    // half of the trips, so some rows are lost and rows on both sides of the page remain.
    const int lost = make_damaged_database(folder.path(), kNow);
    ASSERT_GT(lost, 0);
    ASSERT_LT(lost, kTrips / 2);
    const std::string path = folder.file(kDatabaseFileName);

    // Opening finds the damage, moves the file aside and carries the readable rows into a new
    // file, all in this one call.
    Store store = Store::open(folder.path(), kNow);
    ASSERT_TRUE(store.condition().damaged);
    const std::string moved = path + ".damaged-20090315-102030";
    EXPECT_EQ(store.condition().damaged_moved_to, moved);
    EXPECT_TRUE(std::filesystem::exists(moved));

    // Drivers and odometer readings are all read back, so only trip notes lost rows.
    EXPECT_EQ(driver_names(store.db()).size(), 2u);
    EXPECT_EQ(odometer_readings(store.db(), "BA-123AB").size(), 1u);
    const auto notes = trip_annotations(store.db(), "BA-123AB", kDay, kDay);
    EXPECT_EQ(notes.size(), static_cast<size_t>(kTrips - lost));
    EXPECT_EQ(notes.count({kDay, 200}), 0u);
    EXPECT_EQ(notes.at({kDay, 1}).purpose, purpose_of(1));  // before the damaged page
    EXPECT_EQ(notes.at({kDay, kTrips}).purpose, purpose_of(kTrips));  // after it

    // Opening leaves exactly one recovery record, stamped with kNow and the moved path.
    const auto open = unacknowledged_recoveries(store.db());
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].happened, "2009-03-15 10:20:30");
    EXPECT_EQ(open[0].moved_to, moved);
    // Finds a table's report by name and returns an empty report when there is none, so a missing
    // table fails the comparison below visibly.
    auto table = [&](const std::string& name) {
        for (const RecoveredTable& t : open[0].tables)
            if (t.table == name) return t;
        return RecoveredTable{};
    };
    // The ledger holds the two names, the reading and the notes.
    constexpr int kEntries = 2 + 1 + kTrips;
    // The ledger report holds the rows kept and the rows lost: with kEntries = 2 + 1 + kTrips,
    // kept is kEntries - lost.
    EXPECT_EQ(table("ledger"), (RecoveredTable{"ledger", kEntries - lost, lost}));

    // The one notice built from the open recovery names both counts, the rows kept and in brackets
    // the rows lost.
    const auto notices = recovery_notices(open);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("poznámky k jazdám " + std::to_string(kEntries - lost) + " (stratené: " +
                              std::to_string(lost) + ")"),
              std::string::npos)
        << notices[0];
    // The entries lost break the chain where they were.
    EXPECT_TRUE(check_chain(store.db()).broken_at);
}

// The second opening finds no damage, yet the recovery is still open; acknowledging returns how
// many it closed, and the third opening lists none.
TEST(StoreRecovery, TheRecoveryIsReportedOnEveryOpeningUntilAcknowledged) {
    TempFolder folder;
    ASSERT_GT(make_damaged_database(folder.path(), kNow), 0);
    { Store first = Store::open(folder.path(), kNow); }
    {
        Store second = Store::open(folder.path(), kNow);
        EXPECT_FALSE(second.condition().damaged);
        EXPECT_EQ(unacknowledged_recoveries(second.db()).size(), 1u);
        EXPECT_EQ(acknowledge_recoveries(second.db()), 1);
    }
    Store third = Store::open(folder.path(), kNow);
    EXPECT_TRUE(unacknowledged_recoveries(third.db()).empty());
}

TEST(StoreRecovery, AFileThatIsNoDatabaseLeavesARecoveryWithNothingSaved) {
    TempFolder folder;
    // 5000 '#' characters are no database at all, so the new file starts empty at the latest
    // schema and the recovery lists no tables.
    write_file_atomically(folder.file(kDatabaseFileName), std::string(5000, '#'));
    Store store = Store::open(folder.path(), kNow);
    ASSERT_TRUE(store.condition().damaged);
    const auto open = unacknowledged_recoveries(store.db());
    ASSERT_EQ(open.size(), 1u);
    EXPECT_TRUE(open[0].tables.empty());
    EXPECT_EQ(store.db().user_version(), latest_schema_version());
}

}  // namespace
}  // namespace tripdesk::store
