// Confirming suggestions over the journal's card (tests/support/journal_fixture.h):
// each value an entry of the ledger with the rule in its reason, a
// completion or a correction by the ledger's rules, in one transaction
// that a failure part way leaves without a trace, in the database and in
// the journal's rows alike.
#include <gtest/gtest.h>

#include <tuple>

#include "journal/confirm_suggestions.h"
#include "journal/journal_setup.h"
#include "settings/settings.h"
#include "store/annotations.h"
#include "store/journal_places.h"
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

// What a journal's rows say of their trips' classification.
using RowValues = std::tuple<int, store::TripCategory, std::string, std::string, size_t>;
std::vector<RowValues> row_values(const Journal& j) {
    std::vector<RowValues> rows;
    for (const JournalTrip& t : j.trips) rows.emplace_back(t.record, t.category(), t.partner, t.purpose, t.corrections.size());
    return rows;
}

class ConfirmSuggestions : public ::testing::Test {
protected:
    void SetUp() override {
        testing::make_journal_card(card_);
        settings_.frm_setexp.JournalTimeZone = "Europe/Bratislava";
        // The trips of the 15th: from home to work (rule 2), from work to a customer (rule 3),
        // flagged private (rule 1); the 16th's trip has no fix (rule 5).
        store::add_journal_place(store_.db(), {"Domov", testing::kPlaceLat, testing::kPlaceLon, 300,
                                               store::PlaceKind::home, std::nullopt, "", ""});
        store::add_journal_place(store_.db(), {"Firma", testing::kXLat, testing::kXLon, 300, store::PlaceKind::work,
                                               std::nullopt, "", ""});
        store::add_journal_place(store_.db(), {"Zákazník", testing::kYLat, testing::kYLon, 300,
                                               store::PlaceKind::other, std::nullopt, "Alfa s.r.o.", "Servis"});
        journal_ = build();
    }

    Journal build() {
        JournalSelection selection;
        selection.vehicle = "BA-123AB";
        selection.card_folder = card_.path();
        selection.from = kMar15;
        selection.to = kMar16;
        selection.offline = true;
        NoProgress progress;
        return journal_from_settings(settings_, store_, selection, progress, sys_days(kMar16) + hours(12));
    }

    static EditRules on(const CalendarDate& today) {
        EditRules rules;
        rules.today = today;
        rules.author = store::Author{"2009-03-20 10:00:00", "jan"};
        return rules;
    }

    std::vector<SuggestedTrip> suggestions() { return journal_suggestions(journal_, store_.db(), settings_); }

    // The entries of the 15th and 16th the confirmation wrote.
    std::vector<store::LedgerEntry> confirmed_entries() {
        std::vector<store::LedgerEntry> found;
        for (store::LedgerEntry& e : store::vehicle_entries(store_.db(), "BA-123AB", "2009-03-15", "2009-03-16"))
            if (e.reason.starts_with("potvrdený návrh")) found.push_back(std::move(e));
        return found;
    }

    TempFolder card_, data_;
    app::Settings settings_ = app::default_settings("/nonexistent");
    store::Store store_ = store::Store::open(data_.path(), system_clock::now());
    Journal journal_;
};

TEST_F(ConfirmSuggestions, EachValueIsAnEntryWithTheRuleAndTheRowsShowIt) {
    const std::vector<SuggestedTrip> found = suggestions();
    ASSERT_EQ(found.size(), 4u);
    const ConfirmedSuggestions done = confirm_suggestions(store_.db(), journal_, found, on(kMar16));
    EXPECT_EQ(done.trips, 4);
    EXPECT_EQ(done.entries, 6);  // four categories, the customer's partner and purpose

    struct Expected {
        int record;
        const char* field;
        const char* value;
        const char* reason;
        store::EntryKind kind;
    };
    // Within the lock a partner or purpose filled in is a completion; a category is always a correction.
    const Expected expected[] = {
        {2, "category", "commute", "potvrdený návrh, pravidlo 2", store::EntryKind::correction},
        {5, "category", "business", "potvrdený návrh, pravidlo 3", store::EntryKind::correction},
        {5, "partner", "Alfa s.r.o.", "potvrdený návrh, pravidlo 3", store::EntryKind::completion},
        {5, "purpose", "Servis", "potvrdený návrh, pravidlo 3", store::EntryKind::completion},
        {7, "category", "private", "potvrdený návrh, pravidlo 1", store::EntryKind::correction},
        {1, "category", "business", "potvrdený návrh, pravidlo 5", store::EntryKind::correction},
    };
    const std::vector<store::LedgerEntry> entries = confirmed_entries();
    ASSERT_EQ(entries.size(), std::size(expected));
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].record, expected[i].record) << i;
        EXPECT_EQ(entries[i].field, expected[i].field) << i;
        EXPECT_EQ(entries[i].new_value, expected[i].value) << i;
        EXPECT_EQ(entries[i].reason, expected[i].reason) << i;
        EXPECT_EQ(entries[i].kind, expected[i].kind) << i;
        EXPECT_EQ(entries[i].user, "jan") << i;
    }
    EXPECT_FALSE(store::check_chain(store_.db()).broken_at);

    // The rows confirmed in place are what the journal read again says, and nothing is suggested any more.
    const Journal after = build();
    EXPECT_EQ(after.trips[0].category(), store::TripCategory::commute);
    EXPECT_EQ(after.trips[1].partner, "Alfa s.r.o.");
    EXPECT_EQ(after.trips[1].purpose, "Servis");
    EXPECT_EQ(row_values(journal_), row_values(after));
    EXPECT_EQ(journal_.head_hash, after.head_hash);
    EXPECT_EQ(journal_.totals.commute_km, after.totals.commute_km);
    EXPECT_EQ(journal_.totals.corrections, after.totals.corrections);
    EXPECT_TRUE(journal_suggestions(after, store_.db(), settings_).empty());
}

TEST_F(ConfirmSuggestions, AfterTheLockFilledValuesAreCorrectionsWithTheReason) {
    std::vector<SuggestedTrip> found = suggestions();
    std::erase_if(found, [](const SuggestedTrip& s) { return s.suggestion.rule != SuggestionRule::place_defaults; });
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(confirm_suggestions(store_.db(), journal_, found, on(CalendarDate{year(2009), month(4), day(30)})).entries,
              3);
    const std::vector<store::LedgerEntry> entries = confirmed_entries();
    ASSERT_EQ(entries.size(), 3u);
    for (const store::LedgerEntry& e : entries) {
        EXPECT_EQ(e.kind, store::EntryKind::correction) << e.field;
        EXPECT_EQ(e.reason, "potvrdený návrh, pravidlo 3");
    }
}

// Suggestions read before the user answered for some values (another window,
// another program): those values stay the user's, the others are confirmed.
TEST_F(ConfirmSuggestions, ValuesTheUserSetMeanwhileAreKept) {
    const std::vector<SuggestedTrip> found = suggestions();
    const EditRules rules = on(kMar16);
    TripEdit purpose{"BA-123AB", {kMar15, 5}, kMar15, TripField::purpose, "Porada", ""};
    ASSERT_TRUE(append_trip_edit(store_.db(), purpose, rules));
    TripEdit category{"BA-123AB", {kMar15, 2}, kMar15, TripField::category, "private", "súkromne"};
    ASSERT_TRUE(append_trip_edit(store_.db(), category, rules));

    const ConfirmedSuggestions done = confirm_suggestions(store_.db(), journal_, found, rules);
    EXPECT_EQ(done.trips, 3);    // the commute suggested for record 2 had nothing left to enter
    EXPECT_EQ(done.entries, 4);  // record 5's category and partner, records 7 and 1's categories
    const auto values = store::trip_annotations(store_.db(), "BA-123AB", kMar15, kMar16);
    EXPECT_EQ(values.at({kMar15, 5}).purpose, "Porada");
    EXPECT_EQ(values.at({kMar15, 5}).partner, "Alfa s.r.o.");
    EXPECT_EQ(values.at({kMar15, 2}).category(), store::TripCategory::private_use);
}

// A failure at the fourth entry (a trigger of this connection refuses it):
// nothing of the confirmation is left in the database or in the rows, the
// chain holds, and a second try without the failure confirms everything.
TEST_F(ConfirmSuggestions, AFailurePartWayLeavesNothingConfirmed) {
    const std::vector<SuggestedTrip> found = suggestions();
    const auto entries_before = store::vehicle_entries(store_.db(), "BA-123AB", "2009-03-15", "2009-03-16").size();
    const std::vector<RowValues> rows_before = row_values(journal_);
    const std::string head_before = journal_.head_hash;
    store_.db().exec(
        "CREATE TEMP TRIGGER injected_failure BEFORE INSERT ON main.ledger "
        "WHEN (SELECT count(*) FROM main.ledger WHERE reason LIKE 'potvrdený návrh%') >= 3 "
        "BEGIN SELECT RAISE(ABORT, 'injected failure'); END");
    EXPECT_THROW(confirm_suggestions(store_.db(), journal_, found, on(kMar16)), store::SqliteError);
    EXPECT_TRUE(confirmed_entries().empty());
    EXPECT_EQ(store::vehicle_entries(store_.db(), "BA-123AB", "2009-03-15", "2009-03-16").size(), entries_before);
    EXPECT_TRUE(store::trip_annotations(store_.db(), "BA-123AB", kMar15, kMar16).empty());
    EXPECT_FALSE(store::check_chain(store_.db()).broken_at);
    EXPECT_EQ(row_values(journal_), rows_before);
    EXPECT_EQ(journal_.head_hash, head_before);
    EXPECT_EQ(journal_suggestions(build(), store_.db(), settings_).size(), 4u);

    store_.db().exec("DROP TRIGGER temp.injected_failure");
    EXPECT_EQ(confirm_suggestions(store_.db(), journal_, found, on(kMar16)).entries, 6);
    EXPECT_FALSE(store::check_chain(store_.db()).broken_at);
    EXPECT_EQ(row_values(journal_), row_values(build()));
}

}  // namespace
}  // namespace tripdesk::journal
