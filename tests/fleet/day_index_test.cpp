// The index of day summaries: a second report reads no unchanged day file and
// gives the same figures; a changed file (or changed reading options) is read
// again; a file gone from the card leaves the index; stored bytes that are
// cut or of another format are no summary.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/atomic_file.h"
#include "common/file_system.h"
#include "fleet/day_index.h"
#include "fleet/day_summary_codec.h"
#include "store/day_summaries.h"
#include "store/store.h"
#include "support/fleet_fixture.h"

namespace tripdesk::fleet {
namespace {

using namespace std::chrono;

const testing::PlannedVehicle kVehicle{"AA-111AA",
                                       true,
                                       {
                                           {2, 3, 2026, 7, 0, 30, 140, 390, false, 0x01020304},
                                           {3, 3, 2026, 8, 0, 20, 50, 140, true, 0x01020304},
                                           {4, 3, 2026, 9, 0, 10, 60, 160, false, 0x05060708},
                                       }};

struct IndexedCard {
    testing::TempFolder folder;
    store::Store store = store::Store::in_memory();
    FleetCard card{"AA-111AA", folder.path()};
    SummaryOptions options;

    IndexedCard() {
        testing::write_planned_vehicle(kVehicle, folder.path());
        options.speeding = {130, 60};
    }
    std::vector<CardDay> read(IndexUse& use) {
        NoProgress progress;
        return card_day_summaries(store.db(), card, track::list_day_files(card.folder),
                                  CalendarDate{year(2026), month(3), day(1)},
                                  CalendarDate{year(2026), month(3), day(31)}, options, progress, use);
    }
};

void expect_same_days(const std::vector<CardDay>& a, const std::vector<CardDay>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].date, b[i].date);
        EXPECT_EQ(a[i].file_name, b[i].file_name);
        EXPECT_EQ(a[i].summary, b[i].summary);
    }
}

TEST(DayIndex, ASecondReadTakesEveryUnchangedFileFromTheIndex) {
    IndexedCard c;
    IndexUse first, second;
    const auto days = c.read(first);
    EXPECT_EQ(first.files_read, 3);
    EXPECT_EQ(first.files_indexed, 0);
    EXPECT_TRUE(first.not_saved.empty());
    ASSERT_EQ(days.size(), 3u);
    EXPECT_EQ(days[0].summary.trips.size(), 1u);
    EXPECT_EQ(days[0].summary.spells.size(), 1u);  // 30 fixes at 140 km/h: 290 s

    // The files' contents are overwritten behind the index's back with the
    // same size and time: the index still stands for them, so nothing is read.
    const std::string path = c.folder.file("020326.GPS");
    const auto time = std::filesystem::last_write_time(path);
    std::string bytes = read_whole_file(path);
    std::fill(bytes.begin() + 32, bytes.end(), '\0');
    write_file_atomically(path, bytes);
    std::filesystem::last_write_time(path, time);
    expect_same_days(c.read(second), days);
    EXPECT_EQ(second.files_read, 0);
    EXPECT_EQ(second.files_indexed, 3);
}

TEST(DayIndex, AChangedFileOrOtherOptionsAreReadAgain) {
    IndexedCard c;
    IndexUse first;
    c.read(first);

    // One more trip on 3 March: a new size and time.
    testing::PlannedVehicle changed = kVehicle;
    changed.trips.insert(changed.trips.begin() + 2, {3, 3, 2026, 15, 0, 10, 70, 200, false, 0x01020304});
    std::filesystem::remove(c.folder.file("040326.GPS"));
    testing::PlannedVehicle only_3rd{"AA-111AA", true, {changed.trips[1], changed.trips[2]}};
    testing::write_planned_vehicle(only_3rd, c.folder.path());
    IndexUse second;
    const auto days = c.read(second);
    EXPECT_EQ(second.files_read, 1);
    EXPECT_EQ(second.files_indexed, 1);
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[1].summary.trips.size(), 2u);
    EXPECT_EQ(store::day_summaries(c.store.db(), "aa-111aa").count("040326.GPS"), 0u);  // gone from the card

    c.options.speeding.limit_kmh = 150;
    IndexUse third;
    const auto faster = c.read(third);
    EXPECT_EQ(third.files_read, 2);
    EXPECT_TRUE(faster[0].summary.spells.empty());
}

TEST(DaySummaryCodec, BytesGiveTheSummaryBackAndDamagedBytesNone) {
    DaySummary day;
    day.records = 3001;
    day.trips.push_back({7, 12345.5, true, 97, std::string("0a0b0c0d"), Moment{1760000000, 48.1f, 17.2f}, std::nullopt});
    day.trips.push_back({9, 0.0, false, 0, std::nullopt, std::nullopt, Moment{1760000600, -1.5f, 200.25f}});
    day.spells.push_back({Moment{1760000100, 48.2f, 17.3f}, 75, 161, std::string("0a0b0c0d")});
    const std::string bytes = encode_day_summary(day);
    EXPECT_EQ(decode_day_summary(bytes), day);
    for (size_t cut = 0; cut < bytes.size(); ++cut) EXPECT_FALSE(decode_day_summary(bytes.substr(0, cut))) << cut;
    EXPECT_FALSE(decode_day_summary(bytes + "x"));
    std::string other = bytes;
    other[0] = 2;
    EXPECT_FALSE(decode_day_summary(other));
}

}  // namespace
}  // namespace tripdesk::fleet
