// The ledger: entries are only ever appended (the triggers refuse the rest),
// the hash chain finds a changed, re-hashed or removed entry, the edits of a
// database from before the ledger move into it whole, and trips get their
// sequence numbers per vehicle and year, never renumbered.
#include <gtest/gtest.h>

#include <chrono>
#include <tuple>

#include "store/annotations.h"
#include "store/drivers.h"
#include "store/ledger.h"
#include "store/ledger_carry_over.h"
#include "store/ledger_trips.h"
#include "store/odometer.h"
#include "store/schema.h"
#include "store/sha256.h"
#include "store/store.h"
#include "support/temp_folder.h"

namespace tripdesk::store {
namespace {

using namespace std::chrono;
using testing::TempFolder;

// Every edit and trip is dated 15 March 2009; `kNow` is 10:00 that day and serves as the time for
// opening the store and for the author.
constexpr CalendarDate kDay{year(2009), month(3), day(15)};
const auto kNow = sys_days(kDay) + hours(10);

// A store with a few edits of every kind: seven entries.
Store edited_store() {
    // An in-memory database, so each call gets a fresh, empty ledger.
    Store store = Store::in_memory();
    set_driver_name(store.db(), "12345678", "Ján", kDay);
    set_odometer_reading(store.db(), "BA-123AB", {kDay, 10600.0});
    set_trip_purpose(store.db(), "BA-123AB", {kDay, 2}, "Porada");
    set_trip_partner(store.db(), "BA-123AB", {kDay, 2}, "Firma s.r.o.");
    set_trip_private(store.db(), "BA-123AB", {kDay, 5}, true);
    // The second purpose for trip 2 replaces "Porada", so it is recorded with the old value and
    // the reason "preklep".
    set_trip_purpose(store.db(), "BA-123AB", {kDay, 2}, "Porada v Nitre", {.reason = "preklep"});
    set_trip_category(store.db(), "BA-123AB", {kDay, 7}, TripCategory::commute);
    return store;
}

TEST(Ledger, TriggersRefuseToChangeOrRemoveEntries) {
    Store store = edited_store();
    // Each statement, run on its own, must throw; these cover a single update, an update of every
    // row, a single delete and a delete of the whole table.
    for (const char* sql : {"UPDATE ledger SET new = 'iný účel' WHERE id = 3", "UPDATE ledger SET reason = ''",
                            "DELETE FROM ledger WHERE id = 7", "DELETE FROM ledger"}) {
        EXPECT_THROW(store.db().exec(sql), SqliteError) << sql;
    }
    // After the refused statements all seven entries remain, the chain is unbroken, its head hash
    // matches `ledger_head`, and the last purpose still stands.
    const ChainCheck check = check_chain(store.db());
    EXPECT_EQ(check.entries, 7);
    EXPECT_FALSE(check.broken_at);
    EXPECT_EQ(check.head_hash, ledger_head(store.db()).hash);
    EXPECT_EQ(trip_annotations(store.db(), "BA-123AB", kDay, kDay).at({kDay, 2}).purpose, "Porada v Nitre");
}

TEST(Ledger, EveryEditIsAnEntryWithItsOldValueKindAndReason) {
    Store store = edited_store();
    // The dates are passed as text, and the range covers only 15 March.
    const auto entries = vehicle_entries(store.db(), "BA-123AB", "2009-03-15", "2009-03-15");
    ASSERT_EQ(entries.size(), 6u);  // the driver's name belongs to no vehicle
    using Row = std::tuple<std::string, std::string, std::string, std::string, EntryKind>;
    auto row = [](const LedgerEntry& e) { return Row{e.field, e.old_value, e.new_value, e.reason, e.kind}; };
    // Odometer, purpose and partner set on empty fields count as completions; `set_trip_private`
    // is recorded as category "private"; and both category edits are corrections even with an
    // empty old value.
    EXPECT_EQ(row(entries[0]), (Row{"odometer", "", "10600", "", EntryKind::completion}));
    EXPECT_EQ(row(entries[1]), (Row{"purpose", "", "Porada", "", EntryKind::completion}));
    EXPECT_EQ(row(entries[2]), (Row{"partner", "", "Firma s.r.o.", "", EntryKind::completion}));
    EXPECT_EQ(row(entries[3]), (Row{"category", "", "private", "", EntryKind::correction}));
    EXPECT_EQ(row(entries[4]), (Row{"purpose", "Porada", "Porada v Nitre", "preklep", EntryKind::correction}));
    EXPECT_EQ(row(entries[5]), (Row{"category", "", "commute", "", EntryKind::correction}));
    for (const LedgerEntry& e : entries) {
        // 19 characters is the length of "YYYY-MM-DD HH:MM:SS", the form the tampering SQL below
        // also uses.
        EXPECT_EQ(e.time.size(), 19u) << e.time;
        EXPECT_FALSE(e.user.empty());
    }
    // The same value again is no entry.
    EXPECT_FALSE(set_trip_purpose(store.db(), "BA-123AB", {kDay, 2}, "Porada v Nitre"));
    const auto notes = trip_annotations(store.db(), "BA-123AB", kDay, kDay);
    // Trip 7 was given the commute category through `set_trip_category`, so `corrected_private`
    // stays false; trip 5, marked private, yields `private_use` from `category_given`.
    EXPECT_EQ(notes.at({kDay, 7}).category(), TripCategory::commute);
    EXPECT_EQ(notes.at({kDay, 7}).corrected_private, false);
    EXPECT_EQ(notes.at({kDay, 5}).category_given(false), TripCategory::private_use);
}

TEST(Ledger, ACorrectionThatNeedsAReasonWritesNothingWithoutOne) {
    Store store = edited_store();
    // A default `EditNote` with `reason_required` set and no reason given.
    EditNote strict;
    strict.reason_required = true;
    EXPECT_THROW(set_trip_purpose(store.db(), "BA-123AB", {kDay, 2}, "Iný", strict), ReasonMissing);
    EXPECT_THROW(set_odometer_reading(store.db(), "BA-123AB", {kDay, 10700.0}, strict), ReasonMissing);
    EXPECT_THROW(set_driver_name(store.db(), "12345678", "", kDay, strict), ReasonMissing);  // forgotten
    // None of the three refused edits added an entry: the count is still seven.
    EXPECT_EQ(check_chain(store.db()).entries, 7);
    // A completion needs none.
    EXPECT_EQ(set_trip_purpose(store.db(), "BA-123AB", {kDay, 9}, "Nákup", strict)->kind, EntryKind::completion);
}

// Tampering around the triggers: a second connection drops them, as anyone
// with the sqlite3 program could, and changes the file.
TEST(Ledger, TheChainFindsAChangedARehashedAndARemovedEntry) {
    // A case holds the tampering SQL, the entry id where the chain check must first fail, and the
    // kind of fault it must report.
    struct Case {
        const char* what;
        const char* sql;
        int64_t broken_at;
        ChainCheck::Fault fault;
    };
    const Case cases[] = {
        {"a changed purpose", "UPDATE ledger SET new = 'Výlet' WHERE id = 3", 3, ChainCheck::Fault::content},
        {"a changed time", "UPDATE ledger SET time = '2009-03-14 10:00:00' WHERE id = 5", 5,
         ChainCheck::Fault::content},
        {"a middle entry removed", "DELETE FROM ledger WHERE id = 4", 4, ChainCheck::Fault::missing},
        {"the first entry removed", "DELETE FROM ledger WHERE id = 1", 1, ChainCheck::Fault::missing},
        {"removed and renumbered", "DELETE FROM ledger WHERE id = 4; UPDATE ledger SET id = id - 1 WHERE id > 4", 4,
         ChainCheck::Fault::link},
    };
    // Each case uses its own folder with a file-backed store holding seven entries: one driver
    // name and six purposes.
    for (const Case& c : cases) {
        TempFolder folder;
        {
            Store store = Store::open(folder.path(), kNow);
            set_driver_name(store.db(), "12345678", "Ján", kDay);
            for (int r = 1; r <= 6; ++r) set_trip_purpose(store.db(), "BA-123AB", {kDay, r}, "účel " + std::to_string(r));
            ASSERT_FALSE(check_chain(store.db()).broken_at);
        }
        {
            Database raw(folder.file(kDatabaseFileName), Database::Mode::read_write_create, kBusyTimeoutMs);
            // With both triggers gone, the tampering SQL is accepted.
            raw.exec("DROP TRIGGER ledger_never_changed; DROP TRIGGER ledger_never_removed;");
            raw.exec(c.sql);
        }
        // The store is opened again on the changed file, as the program would open it.
        Store store = Store::open(folder.path(), kNow);
        const ChainCheck check = check_chain(store.db());
        EXPECT_EQ(check.broken_at, c.broken_at) << c.what;
        EXPECT_EQ(check.fault, c.fault) << c.what;
    }

    // A changed entry whose hash was computed again breaks the link of the next one.
    Store store = edited_store();
    // Only the change trigger is dropped, since this part updates a row and removes none.
    store.db().exec("DROP TRIGGER ledger_never_changed");
    Statement third = store.db().prepare(std::string("SELECT ") + kEntryColumns + " FROM ledger WHERE id = 3");
    ASSERT_TRUE(third.step());
    LedgerEntry forged = entry_of(third);
    forged.new_value = "Výlet";
    // The new value and a freshly computed hash are written, so entry 3 passes its own content
    // check. The break shows at id 4 instead, as a link fault.
    store.db().prepare("UPDATE ledger SET new = ?, hash = ? WHERE id = 3").bind(1, forged.new_value).bind(2, entry_hash(forged)).run();
    const ChainCheck check = check_chain(store.db());
    EXPECT_EQ(check.broken_at, 4);
    EXPECT_EQ(check.fault, ChainCheck::Fault::link);
}

TEST(Ledger, EditsOfADatabaseFromBeforeTheLedgerAreAllKept) {
    TempFolder folder;
    const CalendarDate june{year(2009), month(6), day(1)};
    {
        // A database at schema version 3 is built directly, with the tables the ledger later
        // replaces.
        Database old(folder.file(kDatabaseFileName), Database::Mode::read_write_create, kBusyTimeoutMs);
        migrate(old, 3);
        // An empty date in `driver_names` is read as the first name, in force until a later dated
        // row; the row of 0a0b0c0d dated April holds an empty name.
        old.exec("INSERT INTO driver_names VALUES ('12345678', '', 'Ján'), ('12345678', '2009-06-01', 'Ján Nový'),"
                 " ('0a0b0c0d', '', 'Eva'), ('0a0b0c0d', '2009-04-01', '');"
                 "INSERT INTO odometer_readings VALUES ('BA-123AB', '2009-03-01', 1000.5), ('BA-123AB', '2009-04-01', 2000),"
                 " ('KE-999XY', '2009-03-01', 5);"
                 "INSERT INTO trip_annotations VALUES ('BA-123AB', '2009-03-15', 2, 'Porada', NULL),"
                 " ('BA-123AB', '2009-03-15', 5, 'Servis', 1), ('BA-123AB', '2009-03-15', 7, '', 0),"
                 " ('KE-999XY', '2009-03-15', 1, 'iné auto', NULL);");
    }
    // Opening the store migrates the database to the latest schema and carries the old rows into
    // the ledger.
    Store store = Store::open(folder.path(), kNow);
    ASSERT_TRUE(store.saves());
    EXPECT_EQ(store.db().user_version(), latest_schema_version());

    const DriverNames names(store.db());
    EXPECT_EQ(names.on("12345678", kDay), "Ján");
    EXPECT_EQ(names.on("12345678", june), "Ján Nový");
    EXPECT_EQ(names.on("0a0b0c0d", kDay), "Eva");
    EXPECT_EQ(names.on("0a0b0c0d", june), std::nullopt);  // no name from April on
    const std::vector<OdometerReading> readings{{CalendarDate{year(2009), month(3), day(1)}, 1000.5},
                                                {CalendarDate{year(2009), month(4), day(1)}, 2000}};
    EXPECT_EQ(odometer_readings(store.db(), "BA-123AB"), readings);
    EXPECT_EQ(odometer_readings(store.db(), "KE-999XY").size(), 1u);
    const std::map<TripPlace, TripAnnotation> notes{
        {{kDay, 2}, {"Porada", std::nullopt}}, {{kDay, 5}, {"Servis", true}}, {{kDay, 7}, {"", false}}};
    EXPECT_EQ(trip_annotations(store.db(), "BA-123AB", kDay, kDay), notes);
    EXPECT_EQ(trip_annotations(store.db(), "KE-999XY", kDay, kDay).at({kDay, 1}).purpose, "iné auto");

    // Every carried entry says why it has no history, and the chain holds.
    const ChainCheck check = check_chain(store.db());
    EXPECT_FALSE(check.broken_at);
    // Entries: 4 driver-name rows, 3 odometer rows and 5 annotation values. These are the purposes
    // "Porada", "Servis" and "iné auto" and the private flags 1 and 0; the NULL flag and the empty
    // purpose give none.
    EXPECT_EQ(check.entries, 4 + 3 + 5);
    Statement reasons = store.db().prepare("SELECT count(*) FROM ledger WHERE reason = ?");
    reasons.bind(1, kSlovakCarriedOverReason);
    ASSERT_TRUE(reasons.step());
    // All 12 carried entries bear the carry-over reason.
    EXPECT_EQ(reasons.integer(0), 12);
    // Each old table is dropped once its rows are in the ledger.
    for (const char* gone : {"driver_names", "odometer_readings", "trip_annotations"}) {
        Statement table = store.db().prepare("SELECT count(*) FROM sqlite_master WHERE name = ?");
        table.bind(1, gone);
        ASSERT_TRUE(table.step());
        EXPECT_EQ(table.integer(0), 0) << gone;
    }
}

// Builds a `SeenTrip` whose place and local date are both the given day, starting at 08:00 by
// default, with fixed values for the remaining fields.
SeenTrip seen(int d, int m, int y, int record, int start_seconds = 8 * 3600) {
    const CalendarDate date{year(y), month(static_cast<unsigned>(m)), day(static_cast<unsigned>(d))};
    return {{date, record}, date, start_seconds, "start=...", 100, sha256_hex("day")};
}

TEST(LedgerTrips, NumbersFollowTheLocalStartPerVehicleAndYearAndAreNeverReused) {
    Store store = Store::in_memory();
    const Author author = Author::at(kNow);
    // Entered out of order in one go: numbered by local start.
    auto first = enter_trips(store.db(), "BA-123AB",
                             {seen(15, 3, 2009, 5, 9 * 3600), seen(15, 3, 2009, 2, 7 * 3600), seen(16, 3, 2009, 1)},
                             author);
    // Numbers follow the local start, not the record number: on 15 March, record 2 at 07:00 gets
    // 1, record 5 at 09:00 gets 2, and 16 March gets 3.
    EXPECT_EQ(first.numbers.at({kDay, 2}).seq, 1);
    EXPECT_EQ(first.numbers.at({kDay, 5}).seq, 2);
    EXPECT_EQ(first.numbers.at(seen(16, 3, 2009, 1).place), (TripNumber{3, 2009}));
    EXPECT_TRUE(first.numbered_late.empty());

    // A day file of an earlier date comes later: the next free numbers, said so;
    // the trips seen before keep theirs.
    auto later = enter_trips(store.db(), "ba-123ab ", {seen(10, 3, 2009, 1), seen(15, 3, 2009, 2)}, author);
    EXPECT_EQ(later.numbers.at(seen(10, 3, 2009, 1).place).seq, 4);
    EXPECT_EQ(later.numbers.at({kDay, 2}).seq, 1);
    EXPECT_EQ(later.numbered_late, std::vector<TripPlace>{seen(10, 3, 2009, 1).place});

    // A new year starts at 1; a trip starting late on 31 December belongs to the old
    // year although its day file is dated 1 January (the tracker records UTC).
    SeenTrip new_year_eve = seen(1, 1, 2010, 1, 23 * 3600 + 30 * 60);
    new_year_eve.local_date = CalendarDate{year(2009), month(12), day(31)};
    auto years = enter_trips(store.db(), "BA-123AB", {seen(2, 1, 2010, 1), new_year_eve}, author);
    EXPECT_EQ(years.numbers.at(new_year_eve.place), (TripNumber{5, 2009}));
    EXPECT_EQ(years.numbers.at(seen(2, 1, 2010, 1).place), (TripNumber{1, 2010}));
    // Another vehicle counts on its own.
    EXPECT_EQ(enter_trips(store.db(), "KE-999XY", {seen(15, 3, 2009, 2)}, author).numbers.at({kDay, 2}).seq, 1);

    const auto entries = vehicle_entries(store.db(), "BA-123AB", "2009-01-01", "2010-12-31");
    // Six numbers for BA-123AB: three from the first call, one new from the second, and two from
    // the year change; trip 2 re-entered on 15 March adds none.
    EXPECT_EQ(trip_numbers(entries).size(), 6u);
    // The earliest entry is a trip of kind `entry`, carrying the hash of its day file.
    EXPECT_EQ(entries.front().field, ledger_field::trip);
    EXPECT_EQ(entries.front().kind, EntryKind::entry);
    EXPECT_EQ(entries.front().day_hash, sha256_hex("day"));
    EXPECT_FALSE(check_chain(store.db()).broken_at);
}

}  // namespace
}  // namespace tripdesk::store
