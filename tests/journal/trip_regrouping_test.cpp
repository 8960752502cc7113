// Merging and splitting trips over the journal's card (tests/support/journal_fixture.h):
// the 15th's trips start at records 2 (business, 0.6 km over records 2-4),
// 5 (business, 0.1 km, a 15 km jump at record 6 dropped) and 7 (private,
// 0.8 km). Each case regroups a fresh ledger and reads the journal twice.
#include <gtest/gtest.h>

#include "journal/journal_setup.h"
#include "journal/trip_regrouping.h"
#include "settings/settings.h"
#include "store/ledger.h"
#include "store/store.h"
#include "support/journal_fixture.h"
#include "support/temp_folder.h"
#include "track/day_analysis.h"
#include "common/c_format.h"
#include "common/file_system.h"

#include <algorithm>

namespace tripdesk::journal {
namespace {

using namespace std::chrono;
using testing::TempFolder;

// The only day under test: `build` and `regroup_day` both read just this date from the card.
constexpr CalendarDate kMar15{year(2009), month(3), day(15)};
// Each correction written by `merge_trips` or `split_trip` carries this author.
const store::Author kAuthor{"2009-03-20 10:00:00", "jan"};

// One regrouping step: when `merge` is true, the trip starting at `record` is joined with the next
// trip; otherwise it is split so that a new trip starts at record `at`.
struct Op {
    bool merge;
    int record;
    int at;  // split only
    // A non-empty default reason, so only the refusal cases that pass "" test the rule that a
    // reason is required.
    const char* reason = "zastávka na čerpacej stanici";
};

// The 15th's trips as "record:units" (0.1 m), with their sequence numbers apart.
struct DayTrips {
    // For example "2:6000" is the trip starting at record 2 with 6000 units of 0.1 m, that is 0.6
    // km.
    std::vector<std::string> trips;
    // A trip without a sequence number is recorded as 0.
    std::vector<int64_t> seqs;
};

// `card_` holds the day file and is shared by every case; `store_` is reopened on a fresh folder
// wherever a case needs an empty ledger.
class TripRegrouping : public ::testing::Test {
protected:
    void SetUp() override {
        testing::make_journal_card(card_);
        // The journal's local times, and so the departures checked in the split-choice test, come
        // from this zone.
        settings_.frm_setexp.JournalTimeZone = "Europe/Bratislava";
    }

    Journal build() {
        JournalSelection selection;
        selection.vehicle = "BA-123AB";
        selection.card_folder = card_.path();
        selection.from = kMar15;
        selection.to = kMar15;
        selection.offline = true;
        NoProgress progress;
        // The journal is read as of two days after the 15th.
        return journal_from_settings(settings_, store_, selection, progress, sys_days(kMar15) + days(2));
    }

    DayTrips day_trips() {
        DayTrips d;
        for (const JournalTrip& t : build().trips) {
            // The cast truncates the distance to whole units; the tests rely on it being whole.
            d.trips.push_back(std::to_string(t.record) + ":" + std::to_string(static_cast<int64_t>(t.distance_units)));
            d.seqs.push_back(t.seq.value_or(0));
        }
        return d;
    }

    store::LedgerEntry apply(const Op& op) {
        // The day is regrouped again on every call, so a later step sees the trips left by earlier
        // steps. After merging 2 with 5, for example, splitting 2 at 5 finds records 2 to 6 in one
        // trip.
        const RegroupDay day = regroup_day(settings_, "BA-123AB", card_.path(), kMar15);
        return op.merge ? merge_trips(store_.db(), day, op.record, op.reason, kAuthor)
                        : split_trip(store_.db(), day, op.record, op.at, op.reason, kAuthor);
    }

    // `data_` is declared before `store_` because members are initialised in declaration order and
    // `store_` opens `data_.path()`.
    TempFolder card_, data_;
    app::Settings settings_ = app::default_settings("/nonexistent");
    store::Store store_ = store::Store::open(data_.path(), system_clock::now());
};

TEST_F(TripRegrouping, MergesAndSplitsMoveTheTripsAndKeepTheDaysKilometres) {
    struct Case {
        const char* name;
        std::vector<Op> ops;
        std::vector<std::string> trips;
    };
    // "split 5 at the jump" gives record 6 a trip of 0 units because the 15 km jump is not
    // counted. "split twice, merge the last two" goes 2,3,5,7 then 2,3,4,5,7, then 3 and 4 merge
    // back into 3:5000.
    const Case cases[] = {
        {"nothing", {}, {"2:6000", "5:1000", "7:8000"}},
        {"merge 2 with 5", {{true, 2, 0}}, {"2:7000", "7:8000"}},
        {"split 2 at 3", {{false, 2, 3}}, {"2:1000", "3:5000", "5:1000", "7:8000"}},
        {"split 2 at its last record", {{false, 2, 4}}, {"2:3000", "4:3000", "5:1000", "7:8000"}},
        {"split 5 at the jump", {{false, 5, 6}}, {"2:6000", "5:1000", "6:0", "7:8000"}},
        {"merge, then split where the merged trip began", {{true, 2, 0}, {false, 2, 5}}, {"2:6000", "5:1000", "7:8000"}},
        {"split, then merge the parts again", {{false, 2, 3}, {true, 2, 0}}, {"2:6000", "5:1000", "7:8000"}},
        {"split twice, merge the last two of the three", {{false, 2, 3}, {false, 3, 4}, {true, 3, 0}},
         {"2:1000", "3:5000", "5:1000", "7:8000"}},
    };
    // 6000 + 1000 + 8000 = 15000 units, which is 1.5 km at 10000 units per km.
    const double day_units = 15000.0;  // what the day's summary adds
    // Checks that the card's summary, with default options, really is 1.5 km before the per-trip
    // sums are compared with it.
    ASSERT_DOUBLE_EQ(track::analyze_day_bytes(read_whole_file(card_.file("150309.GPS")), {}).Prejd * 10000, day_units);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder data;
        // A fresh ledger per case, so corrections from one case never reach the next.
        store_ = store::Store::open(data.path(), system_clock::now());
        const DayTrips base = day_trips();  // the trips enter the ledger as recorded
        for (const Op& op : c.ops) {
            const store::LedgerEntry e = apply(op);
            EXPECT_EQ(e.kind, store::EntryKind::correction);
            EXPECT_EQ(e.reason, op.reason);
        }
        const DayTrips once = day_trips();
        EXPECT_EQ(once.trips, c.trips);
        double units = 0.0;
        for (const JournalTrip& t : build().trips) units += t.distance_units;
        // Exact comparison holds because every trip here has a whole number of units.
        EXPECT_EQ(units, day_units);
        // Read again from the card and the ledger: the same trips with the same numbers;
        // a trip that was there before keeps its number.
        const DayTrips again = day_trips();
        EXPECT_EQ(again.trips, once.trips);
        EXPECT_EQ(again.seqs, once.seqs);
        // Trips are matched by their first two characters, such as "2:", which works only while
        // records are single digits. After "split 2 at 3", trip 2 keeps its base number while trip
        // 3 matches nothing and is not checked.
        for (size_t i = 0; i < once.trips.size(); ++i)
            for (size_t j = 0; j < base.trips.size(); ++j)
                if (once.trips[i].substr(0, 2) == base.trips[j].substr(0, 2)) EXPECT_EQ(once.seqs[i], base.seqs[j]);
        // An empty `broken_at` means the ledger's chain still verifies after the corrections.
        EXPECT_FALSE(store::check_chain(store_.db()).broken_at);
    }
}

// With a Koeficient that makes every step a fraction, the regrouped trips
// still add up to the day's summary to far below its 0.1 m unit.
TEST_F(TripRegrouping, KilometresAddUpUnderAFractionalKoeficient) {
    settings_.frm_main.Koeficient = 0.973;
    // The reference day is analysed with the same Koeficient the journal uses, so both sides scale
    // alike.
    const track::Tgps_zaznam day =
        track::analyze_day_bytes(read_whole_file(card_.file("150309.GPS")), {settings_.frm_main.Koeficient, false});
    // The steps build on one ledger: split 2 at 3, merge the parts back, split 5 at 6, then split
    // 2 at 4.
    for (const Op& op : {Op{false, 2, 3}, Op{true, 2, 0}, Op{false, 5, 6}, Op{false, 2, 4}}) {
        apply(op);
        const Journal j = build();
        double units = 0.0;
        for (const JournalTrip& t : j.trips) units += t.distance_units;
        // The tolerance of 1e-6 units is far below the 0.1 m unit.
        EXPECT_NEAR(units, day.Prejd * 10000, 1e-6) << op.record << (op.merge ? " merged" : " split");
        EXPECT_NEAR(j.totals.total_km, day.Prejd, 1e-9);
    }
}

// The records a trip offers for a split, with the local departure the
// journal then shows for the new trip (Europe/Bratislava, UTC+1 in March).
TEST_F(TripRegrouping, SplitChoicesAreTheRecordsASplitAcceptsWithTheNewTripsDeparture) {
    struct Case {
        const char* name;
        std::vector<Op> before;
        int record;
        std::vector<std::string> choices;  // "record HH:MM:SS"
    };
    const Case cases[] = {
        {"as recorded", {}, 2, {"3 08:05:00", "4 08:10:00"}},
        {"merged with the next trip", {{true, 2, 0}}, 2, {"3 08:05:00", "4 08:10:00", "5 09:00:00", "6 09:30:00"}},
        {"the day's last trip", {}, 7, {"8 10:10:00"}},
        {"a part of a split", {{false, 2, 3}}, 3, {"4 08:10:00"}},
        {"a one-record part", {{false, 2, 4}}, 4, {}},
    };
    const TimeZone zone = TimeZone::load("Europe/Bratislava");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder data;
        store_ = store::Store::open(data.path(), system_clock::now());
        for (const Op& op : c.before) apply(op);
        const RegroupDay day = regroup_day(settings_, "BA-123AB", card_.path(), kMar15);
        const std::vector<SplitChoice> choices = split_choices(store_.db(), day, c.record, zone);
        std::vector<std::string> got;
        for (const SplitChoice& choice : choices) {
            // `value()` throws if a choice has no departure, which fails the test instead of
            // reading garbage.
            const int s = choice.departure.value().seconds;
            // For example 29100 s gives 29100/3600 = 8, 29100/60%60 = 5 and 0 s, printed as
            // "08:05:00".
            got.push_back(std::to_string(choice.record) + " " + c_format("%.2d:%.2d:%.2d", s / 3600, s / 60 % 60, s % 60));
        }
        EXPECT_EQ(got, c.choices);
        // Split at each choice in turn (a fresh ledger each): the journal's new trip departs as the choice said.
        for (const SplitChoice& choice : choices) {
            TempFolder split_data;
            // Each split gets its own ledger, so the choices are checked one at a time against the
            // same starting trips.
            store_ = store::Store::open(split_data.path(), system_clock::now());
            for (const Op& op : c.before) apply(op);
            apply({false, c.record, choice.record});
            const Journal j = build();
            const auto trip = std::find_if(j.trips.begin(), j.trips.end(),
                                           [&](const JournalTrip& t) { return t.record == choice.record; });
            ASSERT_NE(trip, j.trips.end()) << choice.record;
            EXPECT_EQ(trip->start_seconds, choice.departure->seconds) << choice.record;
        }
    }
    // This uses the ledger left by the last case, where 2 was split at 4 and no choices ran. Trips
    // then start at 2, 4, 5 and 7, so record 3 starts no trip and is refused.
    EXPECT_THROW(split_choices(store_.db(), regroup_day(settings_, "BA-123AB", card_.path(), kMar15), 3, zone),
                 RegroupRefused);
}

TEST_F(TripRegrouping, RefusalsSayWhyAndWriteNothing) {
    struct Case {
        Op op;
        const char* says;
    };
    const Case cases[] = {
        {{true, 3, 0}, "Dňa 2009-03-15 nezačína žiadna jazda záznamom č. 3 !!!"},
        {{true, 7, 0}, "Jazda od záznamu č. 7 je posledná jazda dňa 2009-03-15: nie je s čím ju zlúčiť"},
        {{true, 5, 0}, "Jazdy od záznamov č. 5 a 7 sa líšia súkromným prepínačom zariadenia: zlúčiť ich nemožno"},
        {{false, 4, 5}, "Dňa 2009-03-15 nezačína žiadna jazda záznamom č. 4 !!!"},
        {{false, 2, 2}, "Záznam č. 2 nie je vnútri jazdy od záznamu č. 2 (jej záznamy sú č. 2 až 4)"},
        {{false, 2, 5}, "Záznam č. 5 nie je vnútri jazdy od záznamu č. 2 (jej záznamy sú č. 2 až 4)"},
        {{false, 2, 1}, "Záznam č. 1 nie je vnútri jazdy od záznamu č. 2 (jej záznamy sú č. 2 až 4)"},
        {{false, 7, 9}, "Záznam č. 9 nie je vnútri jazdy od záznamu č. 7 (jej záznamy sú č. 7 až 8)"},
        {{true, 2, 0, ""}, "Zlúčenie alebo rozdelenie jázd potrebuje dôvod"},
        {{false, 2, 3, ""}, "Zlúčenie alebo rozdelenie jázd potrebuje dôvod"},
    };
    // The first read enters the trips into the ledger, so `entries` is counted after it and only
    // corrections change it.
    const std::vector<std::string> as_recorded = day_trips().trips;
    const int64_t entries = store::check_chain(store_.db()).entries;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        try {
            // Every case runs on the same ledger, which only works because each refusal leaves it
            // unchanged.
            apply(c.op);
            ADD_FAILURE() << "not refused";
        } catch (const RegroupRefused& e) {
            EXPECT_STREQ(e.what(), c.says);
        }
        // A refusal must add no ledger entry, not even a partial one.
        EXPECT_EQ(store::check_chain(store_.db()).entries, entries);
    }
    EXPECT_EQ(day_trips().trips, as_recorded);
    // Merged, the day has no trip after the merged one's second part to merge with.
    apply({true, 2, 0});
    // After the merge, record 5 no longer starts a trip of its own.
    EXPECT_THROW(apply({true, 5, 0}), RegroupRefused);
    // `regroup_day` itself refuses the 14th, before any ledger call is made.
    EXPECT_THROW(regroup_day(settings_, "BA-123AB", card_.path(), CalendarDate{year(2009), month(3), day(14)}),
                 RegroupRefused);
}

}  // namespace
}  // namespace tripdesk::journal
