// The user's changes to a journal: stored in the database, shown at once in
// the rows and totals.
#include "journal/journal_edits.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "common/atomic_file.h"
#include "common/file_system.h"
#include "journal/journal_cells.h"
#include "support/journal_fixture.h"
#include "journal/journal_setup.h"
#include "store/annotations.h"
#include "store/drivers.h"
#include "store/store.h"

namespace tripdesk::journal {
namespace {

using namespace std::chrono;
const CalendarDate kMar15{year(2009), month(3), day(15)};

// Makes a trip dated 15 March whose correction flag starts equal to the recorded one, so it is not
// corrected. Distance is stored at ten thousand units per kilometre: 3.0 km becomes 30000.
JournalTrip trip(int record, double km, bool recorded_private, const char* key) {
    JournalTrip t;
    t.date = t.day_file = kMar15;
    t.record = record;
    t.distance_units = km * 10000;
    t.recorded_private = t.is_private = recorded_private;
    t.driver_key = key;
    return t;
}

class JournalEdits : public ::testing::Test {
protected:
    // The journal holds three trips: 3 km business and 1 km business for key 12345678, and 1 km
    // private for 0a0b0c0d. So the totals start at 5 km, of which 1 km is private.
    void SetUp() override {
        journal_.vehicle = "BA-123AB";
        journal_.trips = {trip(2, 3.0, false, "12345678"), trip(9, 1.0, true, "0a0b0c0d"),
                          trip(14, 1.0, false, "12345678")};
        // The totals are computed after the trips are assigned, so the edits below start from
        // totals that match the rows.
        journal_.totals = totals_of(journal_.trips);
    }

    // Reads back what the store holds for one record of 15 March. When nothing is stored it
    // returns a default annotation, so a missing row can be compared like any other value.
    store::TripAnnotation stored(int record) {
        const auto notes = store::trip_annotations(store_.db(), "BA-123AB", kMar15, kMar15);
        const auto it = notes.find({kMar15, record});
        return it == notes.end() ? store::TripAnnotation{} : it->second;
    }

    store::Store store_ = store::Store::in_memory();
    Journal journal_;
};

TEST_F(JournalEdits, PurposeAndCorrectionAreStoredAndChangeTheTotals) {
    set_trip_note(store_.db(), journal_, 0, "Porada", true);
    EXPECT_EQ(stored(2), (store::TripAnnotation{"Porada", true}));
    EXPECT_TRUE(journal_.trips[0].is_private);
    EXPECT_EQ(journal_.trips[0].purpose, "Porada");
    // Making record 2 private moves its 3 km across: private is 1 + 3 = 4, business is 1, and the
    // share is 1 of 5, which is 20 %.
    EXPECT_DOUBLE_EQ(journal_.totals.private_km, 4.0);
    EXPECT_DOUBLE_EQ(journal_.totals.business_km, 1.0);
    EXPECT_DOUBLE_EQ(journal_.totals.business_share_percent, 20.0);

    // Back to the recorded flag: no correction is kept, the purpose stays.
    set_trip_note(store_.db(), journal_, 0, "Porada", false);
    // The flag now equals the recorded one, so the stored private flag becomes nullopt while the
    // purpose is kept.
    EXPECT_EQ(stored(2), (store::TripAnnotation{"Porada", std::nullopt}));
    EXPECT_FALSE(journal_.trips[0].corrected());
    EXPECT_DOUBLE_EQ(journal_.totals.private_km, 1.0);

    // A recorded private trip made business; then nothing left to keep.
    set_trip_note(store_.db(), journal_, 1, "", false);
    // Record 9 was recorded private, so storing false is a real correction and is kept even with
    // an empty purpose.
    EXPECT_EQ(stored(9), (store::TripAnnotation{"", false}));
    set_trip_note(store_.db(), journal_, 1, "", true);
    // Back to the recorded flag with an empty purpose leaves nothing to keep, so the record's
    // annotation disappears from the store entirely.
    EXPECT_TRUE(store::trip_annotations(store_.db(), "BA-123AB", kMar15, kMar15).count({kMar15, 9}) == 0);
    // The edit takes a row index, not a record number: index 3 is past the three rows and throws.
    EXPECT_THROW(set_trip_note(store_.db(), journal_, 3, "", false), std::out_of_range);
}

TEST_F(JournalEdits, DriverNameReachesEveryRowOfItsKeyAndCanBeForgotten) {
    set_driver(store_.db(), journal_, "12345678", "Ján Vzorový", kMar15);
    EXPECT_EQ(store::driver_names(store_.db()).at("12345678"), "Ján Vzorový");
    EXPECT_EQ(journal_.trips[0].driver, "Ján Vzorový");
    // The second row has a different key, so it stays unnamed.
    EXPECT_EQ(journal_.trips[1].driver, std::nullopt);
    EXPECT_EQ(journal_.trips[2].driver, "Ján Vzorový");

    // An empty name forgets the key both in the store and in every row of that key. Its cell then
    // falls back to "vodič KEY".
    set_driver(store_.db(), journal_, "12345678", "", kMar15);
    EXPECT_TRUE(store::driver_names(store_.db()).empty());
    EXPECT_EQ(journal_.trips[0].driver, std::nullopt);
    EXPECT_EQ(driver_cell(journal_.trips[0]), "vodič 12345678");
}

// Each edit writes only the field it changes: what another program stored
// meanwhile for the trip's other field stays.
TEST_F(JournalEdits, AnEditKeepsWhatAnotherProgramStoredForTheOtherField) {
    // This is written straight to the store and not through the journal, so row 0 still shows
    // business.
    store::set_trip_private(store_.db(), "BA-123AB", {kMar15, 2}, true);  // meanwhile, elsewhere
    set_trip_note(store_.db(), journal_, 0, "Porada", false);            // the row still shows business
    // Passing false matches what the row shows, so only the purpose is written and the private
    // flag stored meanwhile survives.
    EXPECT_EQ(stored(2), (store::TripAnnotation{"Porada", true}));
    store::set_trip_purpose(store_.db(), "BA-123AB", {kMar15, 2}, "Iný účel");
    set_trip_private(store_.db(), journal_, 0, false);
    // False equals the recorded flag of record 2, so the correction is cleared. The purpose stored
    // elsewhere is not touched.
    EXPECT_EQ(stored(2), (store::TripAnnotation{"Iný účel", std::nullopt}));
}

// A row awaits confirmation exactly while the user has none of its values
// given: a value given answers for it, and taking back the last one leaves it
// waiting again, as the journal read again says.
TEST_F(JournalEdits, ARowAwaitsConfirmationWhileNoneOfItsValuesIsTheUsers) {
    journal_.trips[1].awaits_confirmation = true;
    struct Step {
        TripField field;
        const char* value;
        bool awaits;
    };
    // Clearing the purpose while a category is still given keeps the row answered. Only clearing
    // the last given value, the category and later the partner, makes it wait again.
    const Step steps[] = {
        {TripField::purpose, "Nákup", false},   {TripField::category, "business", false},
        {TripField::purpose, "", false},        {TripField::category, "", true},
        {TripField::partner, "Alfa s.r.o.", false}, {TripField::partner, "", true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(field_name(step.field)) + " \"" + step.value + "\"");
        ASSERT_TRUE(edit_trip(store_.db(), journal_, 1, step.field, step.value, "", lenient_edit_rules()));
        EXPECT_EQ(journal_.trips[1].awaits_confirmation, step.awaits);
        // Waiting must coincide with nothing being stored for record 9, which is what a journal
        // read again would go by.
        EXPECT_EQ(store::trip_annotations(store_.db(), "BA-123AB", kMar15, kMar15).count({kMar15, 9}) == 0, step.awaits);
    }
}

TEST(JournalTotalsText, SlovakByDefaultAnyTemplateOtherwise) {
    // The fields are, in order, total, business, private and share. The share prints with one
    // decimal and the kilometres with two. In a template, %1 to %4 take them in that same order.
    JournalTotals t{12.345, 10.0, 2.345, 81.0};
    EXPECT_EQ(totals_text(t), "Spolu: 12.35 km, služobné: 10.00 km, súkromné: 2.35 km, podiel služobných: 81.0 %");
    EXPECT_EQ(totals_text(t, "Total %1 km, business %2 km, private %3 km, business share %4 %"),
              "Total 12.35 km, business 10.00 km, private 2.35 km, business share 81.0 %");
}

TEST(JournalSetup, CardDaysAreTheDayFilesInDateOrder) {
    testing::TempFolder card;
    testing::make_journal_card(card);
    // A .TXT note in the card folder is not a day file and must not show up among the days.
    write_file_atomically(card.file("150309.TXT"), "poznámka");
    const std::vector<CardDay> days = card_days(card.path()), expected = testing::journal_card_days();
    ASSERT_EQ(days.size(), expected.size());
    for (size_t i = 0; i < days.size(); ++i) {
        EXPECT_EQ(days[i].date, expected[i].date);
        EXPECT_EQ(days[i].file_name, expected[i].file_name);
    }
}

TEST(JournalSetup, OutputFolderIsMadeWithItsParentsOrOfferedAsItIs) {
    testing::TempFolder home;
    app::Settings settings;
    // Dokumenty does not exist yet: the call makes it with its parents and returns the path.
    settings.frm_setexp.OutputDirJournal = home.file("Dokumenty/_Dennik_jazd");
    EXPECT_EQ(journal_output_folder(settings), home.file("Dokumenty/_Dennik_jazd"));
    EXPECT_TRUE(is_folder(home.file("Dokumenty/_Dennik_jazd")));

    // A file where the folder should be: the name comes back, writing there says why.
    write_file_atomically(home.file("blocked"), "x");
    // "blocked" is a file, so the folder cannot be made. The path still comes back unchanged, and
    // the failure is left for the writing to report.
    settings.frm_setexp.OutputDirJournal = home.file("blocked/_Dennik_jazd");
    EXPECT_EQ(journal_output_folder(settings), home.file("blocked/_Dennik_jazd"));
}

}  // namespace
}  // namespace tripdesk::journal
