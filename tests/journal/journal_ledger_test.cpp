// The journal over its ledger: trips enter with their numbers and day-file
// fingerprints, edits are completions within the lock and corrections
// after it (which need a reason and are shown on the trip), and the seal's
// check finds a day file that changed after its trips were recorded.
#include <gtest/gtest.h>

#include "common/atomic_file.h"
#include "common/file_system.h"
#include "journal/journal_edits.h"
#include "journal/journal_setup.h"
#include "journal/journal_verify.h"
#include "journal/ledger_notices.h"
#include "settings/settings.h"
#include "store/ledger.h"
#include "store/store.h"
#include "support/journal_fixture.h"
#include "support/temp_folder.h"

namespace tripdesk::journal {
namespace {

using namespace std::chrono;
using testing::TempFolder;

constexpr CalendarDate kMar15{year(2009), month(3), day(15)};
constexpr CalendarDate kMar16{year(2009), month(3), day(16)};
constexpr CalendarDate kMar17{year(2009), month(3), day(17)};

class JournalLedger : public ::testing::Test {
protected:
    void SetUp() override {
        testing::make_journal_card(card_);
        settings_.frm_setexp.JournalTimeZone = "Europe/Bratislava";
    }

    Journal build(const CalendarDate& from, const CalendarDate& to) {
        JournalSelection selection;
        selection.vehicle = "BA-123AB";
        selection.card_folder = card_.path();
        selection.from = from;
        selection.to = to;
        selection.offline = true;
        NoProgress progress;
        return journal_from_settings(settings_, store_, selection, progress, sys_days(kMar17) + hours(12));
    }

    JournalSeal verify(const std::optional<CalendarDate>& from = {}, const std::optional<CalendarDate>& to = {}) {
        return verify_journal(store_.db(), "BA-123AB", card_.path(), card_days(card_.path()), from, to);
    }

    // Edit rules on `today` with the default lock of 7 days.
    static EditRules on(const CalendarDate& today) {
        EditRules rules;
        rules.today = today;
        rules.author = store::Author{"2009-03-20 10:00:00", "jan"};
        return rules;
    }

    TempFolder card_;
    app::Settings settings_ = app::default_settings("/nonexistent");
    store::Store store_ = store::Store::in_memory();
};

TEST_F(JournalLedger, TripsEnterOnceWithTheirNumbersAndLaterDaysGetTheNextOnes) {
    Journal march16 = build(kMar16, kMar16);
    ASSERT_EQ(march16.trips.size(), 1u);
    EXPECT_EQ(march16.trips[0].seq, 1);
    EXPECT_TRUE(march16.numbered_late.empty());

    // 15 March seen after 16 March: numbers after it, and the journal says so.
    Journal both = build(kMar15, kMar16);
    ASSERT_EQ(both.trips.size(), 4u);
    EXPECT_EQ(both.trips[0].seq, 2);
    EXPECT_EQ(both.trips[1].seq, 3);
    EXPECT_EQ(both.trips[2].seq, 4);
    EXPECT_EQ(both.trips[3].seq, 1);
    EXPECT_EQ(both.numbered_late, (std::vector<size_t>{0, 1, 2}));
    const auto notices = ledger_notices(both);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].slovak().find("č. 2 (15/03/2009), č. 3 (15/03/2009), č. 4 (15/03/2009)"), std::string::npos)
        << notices[0].slovak();

    // Seen again: the same numbers, nothing new in the ledger.
    const int64_t entries = store::check_chain(store_.db()).entries;
    Journal again = build(kMar15, kMar16);
    EXPECT_EQ(again.trips[0].seq, 2);
    EXPECT_TRUE(again.numbered_late.empty());
    EXPECT_EQ(store::check_chain(store_.db()).entries, entries);
    EXPECT_EQ(again.head_hash, store::ledger_head(store_.db()).hash);
}

// The lock of the default 7 days runs from the trip's local date, 15 March.
TEST_F(JournalLedger, FillingAnEmptyValueIsACompletionUntilTheLockDayThenACorrectionWithAReason) {
    struct Case {
        const char* what;
        TripField field;
        CalendarDate today;
        const char* reason;
        std::optional<store::EntryKind> kind;  // none: refused
    };
    const CalendarDate lock_day{year(2009), month(3), day(22)};
    const CalendarDate after_lock{year(2009), month(3), day(23)};
    const Case cases[] = {
        {"purpose on the lock day", TripField::purpose, lock_day, "", store::EntryKind::completion},
        {"partner the day after", TripField::partner, after_lock, "", std::nullopt},
        {"partner the day after, with a reason", TripField::partner, after_lock, "faktúra prišla neskôr",
         store::EntryKind::correction},
        {"a given purpose changed within the lock", TripField::purpose, kMar16, "", std::nullopt},
        {"a given purpose changed with a reason", TripField::purpose, kMar16, "preklep", store::EntryKind::correction},
        {"the category, always given by the tracker", TripField::category, kMar16, "", std::nullopt},
    };
    Journal j = build(kMar15, kMar15);
    for (const Case& c : cases) {
        const std::string value = c.field == TripField::category ? "commute" : std::string("nová hodnota ") + c.what;
        const int64_t before = store::check_chain(store_.db()).entries;
        if (!c.kind) {
            EXPECT_THROW(edit_trip(store_.db(), j, 0, c.field, value, c.reason, on(c.today)), store::ReasonMissing)
                << c.what;
            EXPECT_EQ(store::check_chain(store_.db()).entries, before) << c.what;
            continue;
        }
        const auto made = edit_trip(store_.db(), j, 0, c.field, value, c.reason, on(c.today));
        ASSERT_TRUE(made) << c.what;
        EXPECT_EQ(made->kind, *c.kind) << c.what;
    }
    // The row shows its corrections with the original values, who and why.
    const JournalTrip& trip = j.trips[0];
    ASSERT_EQ(trip.corrections.size(), 2u);
    EXPECT_EQ(trip.corrections[0].field, "partner");
    EXPECT_EQ(trip.corrections[0].old_value, "");
    EXPECT_EQ(trip.corrections[0].reason, "faktúra prišla neskôr");
    EXPECT_EQ(trip.corrections[1].old_value, "nová hodnota purpose on the lock day");
    EXPECT_EQ(trip.corrections[1].user, "jan");
    EXPECT_EQ(j.totals.corrections, 2);

    // A journal built again shows the same, and the commute with a reason counts apart.
    ASSERT_TRUE(edit_trip(store_.db(), j, 2, TripField::category, "commute", "cesta do práce", on(kMar16)));
    const Journal again = build(kMar15, kMar15);
    EXPECT_EQ(again.trips[0].purpose, "nová hodnota a given purpose changed with a reason");
    EXPECT_EQ(again.trips[0].corrections.size(), 2u);
    EXPECT_EQ(again.trips[2].category(), store::TripCategory::commute);
    EXPECT_FALSE(again.trips[2].is_private);
    EXPECT_DOUBLE_EQ(again.totals.commute_km, again.trips[2].km());
    EXPECT_DOUBLE_EQ(again.totals.private_km, 0.0);
    EXPECT_EQ(again.totals.corrections, 3);
}

TEST_F(JournalLedger, TheSealHoldsUntilADayFileChangesOrGoes) {
    build(kMar15, kMar16);
    JournalSeal seal = verify();
    EXPECT_TRUE(seal.intact()) << seal_text(seal);
    EXPECT_EQ(seal_text(seal), "journal intact: " + std::to_string(seal.chain.entries) + " entries, head " +
                                   seal.chain.head_hash.substr(0, 16));

    // Records added at the end of a day file (the tracker still writing that day) change nothing recorded.
    const std::string path = card_.file("150309.GPS");
    const std::string bytes = read_whole_file(path);
    write_file_atomically(path, bytes + bytes.substr(bytes.size() - 24));
    EXPECT_TRUE(verify().intact());

    // One byte changed inside what was read.
    std::string changed = bytes;
    changed[40] = static_cast<char>(changed[40] ^ 1);
    write_file_atomically(path, changed);
    seal = verify();
    ASSERT_TRUE(seal.day_file);
    EXPECT_EQ(seal_text(seal).rfind("journal broken: day file 150309.GPS changed after its trips were recorded", 0),
              0u)
        << seal_text(seal);
    // A period that does not reach that day file does not look at it.
    EXPECT_TRUE(verify(CalendarDate{year(2009), month(3), day(1)}, CalendarDate{year(2009), month(3), day(10)}).intact());

    std::filesystem::remove(card_.file("160309.gps"));
    write_file_atomically(path, bytes);
    seal = verify(kMar16, kMar16);
    ASSERT_TRUE(seal.day_file);
    EXPECT_TRUE(seal.day_file->missing);
    EXPECT_EQ(seal.day_file->file_name, "160309.GPS");
}

}  // namespace
}  // namespace tripdesk::journal
