// The database: what goes in comes out, schema upgrades keep the data, a
// damaged file is kept aside and replaced, two connections share one file,
// and a folder that cannot be written still gives a working store.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "common/atomic_file.h"
#include "common/file_system.h"
#include "store/annotations.h"
#include "store/drivers.h"
#include "store/geocoding_cache.h"
#include "store/ledger.h"
#include "store/odometer.h"
#include "store/schema.h"
#include "store/store.h"
#include "support/fault_run.h"
#include "support/temp_folder.h"

namespace tripdesk::store {
namespace {

using namespace std::chrono;
using testing::TempFolder;

constexpr CalendarDate kDay{year(2009), month(3), day(15)};
constexpr CalendarDate kJune{year(2009), month(6), day(1)};
// Every Store in this file opens at 10:20:30 on kDay, so the names of moved damaged files are
// predictable.
const auto kNow = sys_days(kDay) + hours(10) + minutes(20) + seconds(30);

Store open_store(const TempFolder& folder) { return Store::open(folder.path(), kNow); }

TEST(Store, NewFileIsCreatedAtTheLatestSchemaInWalMode) {
    TempFolder folder;
    Store store = open_store(folder);
    EXPECT_TRUE(store.saves());
    EXPECT_FALSE(store.condition().damaged);
    EXPECT_EQ(store.path(), folder.file(kDatabaseFileName));
    EXPECT_EQ(store.db().user_version(), latest_schema_version());
    Statement mode = store.db().prepare("PRAGMA journal_mode");
    ASSERT_TRUE(mode.step());
    EXPECT_EQ(mode.text(0), "wal");
}

// Drivers' names, purposes and places are for the owner's eyes only: the
// file and its WAL companions are 0600 whatever the umask, also when an
// earlier version left them readable to others.
TEST(Store, FileAndItsCompanionsAreOwnerOnly) {
    // Under umask 022 new files would be 0644, so passing here shows the store sets the mode
    // itself. The old umask is restored at the end.
    const mode_t umask_before = ::umask(022);
    // Run twice: on a fresh folder, and on a file created first and then widened to 0644 together
    // with any companions.
    for (const bool older_file : {false, true}) {
        SCOPED_TRACE(older_file ? "file of an earlier version, 0644" : "new file");
        TempFolder folder;
        const std::string path = folder.file(kDatabaseFileName);
        if (older_file) {
            { Store store = open_store(folder); }
            // The companions need not exist after the store closes, hence the exists check before
            // chmod.
            for (const char* suffix : {"", "-wal", "-shm"})
                if (std::filesystem::exists(path + suffix)) ::chmod((path + suffix).c_str(), 0644);
        }
        Store store = open_store(folder);
        // A write while the store is open makes the -wal and -shm files exist, so the stat loop
        // below finds all three.
        set_driver_name(store.db(), "12345678", "Ján Vzorový", kDay);
        for (const char* suffix : {"", "-wal", "-shm"}) {
            struct stat st {};
            ASSERT_EQ(::stat((path + suffix).c_str(), &st), 0) << suffix;
            // Masking with 0777 keeps only the permission bits of st_mode.
            EXPECT_EQ(st.st_mode & 0777, 0600u) << suffix;
        }
    }
    ::umask(umask_before);
}

TEST(Store, DriversRoundTrip) {
    TempFolder folder;
    {
        Store store = open_store(folder);
        set_driver_name(store.db(), "12345678", "Ján Vzorový", kDay);
        set_driver_name(store.db(), "0a0b0c0d", "Peter", kDay);
        set_driver_name(store.db(), "0a0b0c0d", "Peter Šťastný", kJune);  // renamed
        set_driver_name(store.db(), "ffffffff", "Mária", kDay);
        set_driver_name(store.db(), "ffffffff", "Mária Nová", kJune);
        // An empty name forgets the key with all its names, so ffffffff is missing from
        // driver_names and has no name on any date.
        set_driver_name(store.db(), "ffffffff", "", kJune);  // forgotten, every name of it
        // An empty name for an unknown key is no error and adds nothing.
        set_driver_name(store.db(), "eeeeeeee", "", kDay);  // nothing to forget
    }
    Store again = open_store(folder);
    // driver_names gives each remaining key its latest name.
    const std::map<std::string, std::string> expected{{"0a0b0c0d", "Peter Šťastný"}, {"12345678", "Ján Vzorový"}};
    EXPECT_EQ(driver_names(again.db()), expected);

    // The name valid on a date: a key's first name holds since always, a
    // rename from its date on.
    const DriverNames names(again.db());
    const CalendarDate long_ago{year(2002), month(1), day(1)};
    const CalendarDate may{year(2009), month(5), day(31)};
    struct Case {
        const char* key;
        CalendarDate on;
        std::optional<std::string> name;
    };
    const Case cases[] = {
        {"12345678", long_ago, "Ján Vzorový"},  {"0a0b0c0d", long_ago, "Peter"},
        {"0a0b0c0d", may, "Peter"},             {"0a0b0c0d", kJune, "Peter Šťastný"},
        {"ffffffff", may, std::nullopt},        {"ffffffff", kJune, std::nullopt},
        {"eeeeeeee", kDay, std::nullopt},       {"99999999", kDay, std::nullopt},
    };
    // For example 0a0b0c0d is "Peter" on 2009-05-31 and "Peter Šťastný" from 2009-06-01, since a
    // rename holds from its own date.
    for (const Case& c : cases) EXPECT_EQ(names.on(c.key, c.on), c.name) << c.key << " " << iso_date(c.on);
}

TEST(Store, OdometerReadingsRoundTripPerVehicleInDateOrder) {
    TempFolder folder;
    {
        Store store = open_store(folder);
        set_odometer_reading(store.db(), "BA-123AB", {CalendarDate{year(2009), month(6), day(1)}, 20000.5});
        set_odometer_reading(store.db(), "BA-123AB", {CalendarDate{year(2009), month(1), day(1)}, 12000});
        // A second reading on the same date replaces the first, so only 20100.25 remains for
        // 2009-06-01.
        set_odometer_reading(store.db(), "BA-123AB", {CalendarDate{year(2009), month(6), day(1)}, 20100.25});
        // Surrounding spaces and letter case do not separate vehicles, since " ke-999xy " is later
        // found as KE-999XY.
        set_odometer_reading(store.db(), " ke-999xy ", {kDay, 5});  // one vehicle whatever its case
    }
    Store again = open_store(folder);
    // The readings come back in date order although June was written first.
    const std::vector<OdometerReading> expected{{CalendarDate{year(2009), month(1), day(1)}, 12000},
                                                {CalendarDate{year(2009), month(6), day(1)}, 20100.25}};
    EXPECT_EQ(odometer_readings(again.db(), "BA-123AB"), expected);
    EXPECT_EQ(odometer_readings(again.db(), "KE-999XY").size(), 1u);
    EXPECT_TRUE(odometer_readings(again.db(), "ZA-000AA").empty());
}

TEST(Store, TripAnnotationsRoundTripAndEmptyOnesVanish) {
    TempFolder folder;
    const CalendarDate next{year(2009), month(3), day(16)};
    const CalendarDate april{year(2009), month(4), day(2)};
    {
        Store store = open_store(folder);
        set_trip_purpose(store.db(), "BA-123AB", {kDay, 1}, "Porada v Nitre; \"rozpočet\"");
        // A trip with only its private flag set reads back with an empty purpose.
        set_trip_private(store.db(), "BA-123AB", {kDay, 3001}, true);
        set_trip_purpose(store.db(), "BA-123AB", {next, 1}, "Servis");
        set_trip_private(store.db(), "BA-123AB", {next, 1}, false);
        // Clearing both the purpose and the flag removes the annotation, so the 16th is missing
        // from the March result even though the range covers it.
        set_trip_purpose(store.db(), "BA-123AB", {next, 1}, "");  // cleared
        set_trip_private(store.db(), "BA-123AB", {next, 1}, std::nullopt);
        // Written under the lower-case plate, this note is found under BA-123AB in the April
        // query.
        set_trip_purpose(store.db(), "ba-123ab", {april, 7}, "Nákup");  // one vehicle whatever its case
        set_trip_purpose(store.db(), "KE-999XY", {kDay, 1}, "iné auto");
        set_trip_private(store.db(), "KE-999XY", {kDay, 1}, true);
    }
    Store again = open_store(folder);
    const auto march = trip_annotations(again.db(), "BA-123AB", CalendarDate{year(2009), month(3), day(1)},
                                        CalendarDate{year(2009), month(3), day(31)});
    const std::map<TripPlace, TripAnnotation> expected{
        {{kDay, 1}, {"Porada v Nitre; \"rozpočet\"", std::nullopt}},
        {{kDay, 3001}, {"", true}},
    };
    EXPECT_EQ(march, expected);
    // Every change stays in the ledger, the clearing ones too.
    Statement rows = again.db().prepare("SELECT count(*) FROM ledger");
    rows.step();
    // Nine set calls made nine ledger rows, the two clearing calls included.
    EXPECT_EQ(rows.integer(0), 9);
    // The range is inclusive at both ends.
    EXPECT_EQ(trip_annotations(again.db(), "BA-123AB", april, april).size(), 1u);
}

TEST(GeocodingCache, FindsByRoundedPositionAndServiceWhileFresh) {
    Store store = Store::in_memory();
    // 30 is the largest age in days that a cached entry may reach and still be returned.
    GeocodingCache cache(store.db(), 30);
    const std::string service = "https://geo.example/xml";
    cache.put(48.14860, 17.10770, service, "Hlavné námestie 1, Bratislava", kDay);

    struct Case {
        const char* what;
        double lat, lon;
        std::string service;
        CalendarDate today;
        std::optional<std::string> found;
    };
    const CalendarDate day30 = sys_days(kDay) + days(30);
    const CalendarDate day31 = sys_days(kDay) + days(31);
    // Positions are compared in units of 0.0001 degrees. 48.148604 rounds to 481486 units, the
    // same as 48.14860, and 17.107695 rounds to 171077, the same as 17.10770, while 48.14870 is a
    // different unit.
    const Case cases[] = {
        {"same position", 48.14860, 17.10770, service, kDay, "Hlavné námestie 1, Bratislava"},
        {"rounds to the same 0.0001 degrees", 48.148604, 17.107695, service, kDay, "Hlavné námestie 1, Bratislava"},
        {"next 0.0001 degrees", 48.14870, 17.10770, service, kDay, std::nullopt},
        {"another service", 48.14860, 17.10770, "https://other.example/xml", kDay, std::nullopt},
        {"30 days old still counts", 48.14860, 17.10770, service, day30, "Hlavné námestie 1, Bratislava"},
        {"31 days old is fetched again", 48.14860, 17.10770, service, day31, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(cache.find(c.lat, c.lon, c.service, c.today), c.found) << c.what;

    // A new put at day31 replaces the stale entry, and the entry's age then counts from day31.
    cache.put(48.14860, 17.10770, service, "Nová adresa", day31);  // fetched again
    EXPECT_EQ(cache.find(48.14860, 17.10770, service, day31), "Nová adresa");
    // Half a unit rounds away from zero, to -1 on the negative side and to 1 on the positive side.
    EXPECT_EQ(cache_units(-0.00005), -1);  // rounding away from zero on both sides of the equator
    EXPECT_EQ(cache_units(0.00005), 1);
}

TEST(Store, MigratesAFileOfAnOlderSchemaKeepingItsData) {
    TempFolder folder;
    {
        // The file is opened directly, without Store, so migrate(old, 1) leaves it at schema 1 for
        // the rows below.
        Database old(folder.file(kDatabaseFileName), Database::Mode::read_write_create, kBusyTimeoutMs);
        migrate(old, 1);
        old.exec("INSERT INTO drivers (key_text, name) VALUES ('12345678', 'Ján');"
                 // One vehicle's rows written in two cases: joined, the upper-case row first.
                 "INSERT INTO odometer_readings VALUES ('BA-123AB', '2009-03-01', 1000), "
                 "(' ba-123ab', '2009-03-01', 999), ('ba-123ab', '2009-04-01', 2000);"
                 "INSERT INTO trip_annotations VALUES ('BA-123AB', '2009-03-15', 2, 'Porada', NULL), "
                 "('ba-123ab ', '2009-03-15', 2, 'iný text', 1), ('ba-123ab', '2009-03-15', 5, '', 0);");
        ASSERT_EQ(old.user_version(), 1);
    }
    Store store = open_store(folder);
    EXPECT_TRUE(store.saves());
    EXPECT_EQ(store.db().user_version(), latest_schema_version());
    EXPECT_EQ(driver_names(store.db()).at("12345678"), "Ján");
    EXPECT_EQ(DriverNames(store.db()).on("12345678", CalendarDate{year(2002), month(1), day(1)}), "Ján");
    const std::vector<OdometerReading> readings{{CalendarDate{year(2009), month(3), day(1)}, 1000},
                                                {CalendarDate{year(2009), month(4), day(1)}, 2000}};
    EXPECT_EQ(odometer_readings(store.db(), "BA-123AB"), readings);
    const std::map<TripPlace, TripAnnotation> notes{{{kDay, 2}, {"Porada", true}}, {{kDay, 5}, {"", false}}};
    EXPECT_EQ(trip_annotations(store.db(), "BA-123AB", kDay, kDay), notes);
    // The geocoding cache works on the upgraded file, so the upgrade added its table.
    GeocodingCache cache(store.db(), 30);  // the table the newer schema added
    cache.put(48.1, 17.1, "s", "adresa", kDay);
    EXPECT_EQ(cache.find(48.1, 17.1, "s", kDay), "adresa");
}

TEST(Store, FileOfANewerProgramIsShownButNotSaved) {
    TempFolder folder;
    {
        Store store = open_store(folder);
        set_driver_name(store.db(), "12345678", "Ján", kDay);
        // A user_version above the latest marks the file as written by a newer program.
        store.db().set_user_version(latest_schema_version() + 1);
    }
    Store store = open_store(folder);
    EXPECT_FALSE(store.saves());
    EXPECT_EQ(store.condition().not_saved, StoreCondition::NotSaved::newer_version);
    EXPECT_EQ(driver_names(store.db()).at("12345678"), "Ján");
    // The write works in this run's store, but the third opening shows it never reached the file.
    set_driver_name(store.db(), "87654321", "Eva", kDay);  // this run only
    Store third = open_store(folder);
    EXPECT_EQ(driver_names(third.db()).count("87654321"), 0u);
}

TEST(Store, DamagedFileIsMovedAsideUnderADatedNameAndANewOneStarted) {
    struct Case {
        const char* what;
        std::string content;
    };
    // A file that is no database, and a database whose pages were overwritten.
    std::string broken_pages;
    {
        TempFolder scratch;
        {
            Store store = open_store(scratch);
            // 200 drivers with 300-character names spread the data over many pages. The TRUNCATE
            // checkpoint moves the WAL into the main file, so reading that file alone gets
            // everything.
            for (int i = 0; i < 200; ++i)
                set_driver_name(store.db(), std::to_string(10000000 + i), std::string(300, 'x'), kDay);
            store.db().exec("PRAGMA wal_checkpoint(TRUNCATE)");
        }
        broken_pages = read_whole_file(scratch.file(kDatabaseFileName));
        // Overwrites 400 bytes at offset 100 within every 4096-byte block from the second on, and
        // leaves the first block as it was.
        for (size_t at = 4096; at + 512 < broken_pages.size(); at += 4096) broken_pages.replace(at + 100, 400, 400, '\x5a');
    }
    const Case cases[] = {
        {"not a database", "Toto nie je databáza, ale poznámka.\n" + std::string(2000, '#')},
        {"overwritten pages", broken_pages},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string path = folder.file(kDatabaseFileName);
        write_file_atomically(path, c.content);
        // A stale -wal file beside the damaged one must move with it, and the test reads it back
        // at moved + "-wal".
        write_file_atomically(path + "-wal", "stale log");

        Store store = open_store(folder);
        // After the damaged file is replaced, the store saves again and a fresh open reads the new
        // name back.
        EXPECT_TRUE(store.saves()) << c.what;
        EXPECT_TRUE(store.condition().damaged) << c.what;
        EXPECT_FALSE(store.condition().damage.empty()) << c.what;
        const std::string moved = path + ".damaged-20090315-102030";
        EXPECT_EQ(store.condition().damaged_moved_to, moved) << c.what;
        EXPECT_EQ(read_whole_file(moved), c.content) << c.what;
        EXPECT_EQ(read_whole_file(moved + "-wal"), "stale log") << c.what;
        set_driver_name(store.db(), "12345678", "Ján", kDay);
        EXPECT_EQ(driver_names(open_store(folder).db()).at("12345678"), "Ján") << c.what;
    }
}

TEST(Store, SecondDamagedFileInTheSameSecondGetsItsOwnName) {
    TempFolder folder;
    const std::string path = folder.file(kDatabaseFileName);
    // The dated name is already taken, so the second damaged file gets "-2" appended and the
    // earlier file is left as it was.
    const std::string moved = damaged_file_name(path, kNow);
    write_file_atomically(moved, "earlier");
    write_file_atomically(path, std::string(1000, '!'));
    Store store = open_store(folder);
    EXPECT_EQ(store.condition().damaged_moved_to, moved + "-2");
    EXPECT_EQ(read_whole_file(moved), "earlier");
}

// A transaction opened inside another is part of it: what it commits stays
// only when the outer one commits, and what it rolls back leaves the outer
// one's own changes.
TEST(Store, TransactionInsideAnotherIsPartOfIt) {
    struct Case {
        bool inner_commits;
        bool outer_commits;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {true, true, {"inner", "outer"}},
        {false, true, {"outer"}},
        {true, false, {}},
        {false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("inner ") + (c.inner_commits ? "commits" : "rolls back") + ", outer " +
                     (c.outer_commits ? "commits" : "rolls back"));
        // An in-memory database with a busy timeout of 0, used by this case only.
        Database db(":memory:", Database::Mode::read_write_create, 0);
        db.exec("CREATE TABLE t (v TEXT)");
        {
            Transaction outer(db);
            db.exec("INSERT INTO t VALUES ('outer')");
            {
                Transaction inner(db);
                db.exec("INSERT INTO t VALUES ('inner')");
                // An inner transaction that does not commit rolls back only its own row. Without
                // the outer commit, nothing stays, not even an inner commit.
                if (c.inner_commits) inner.commit();
            }
            if (c.outer_commits) outer.commit();
        }
        std::vector<std::string> kept;
        // Ordered by text, "inner" comes before "outer", matching the order in each expected list.
        Statement rows = db.prepare("SELECT v FROM t ORDER BY v");
        while (rows.step()) kept.push_back(rows.text(0));
        EXPECT_EQ(kept, c.kept);
        // Whatever happened inside, the connection is out of its transaction again.
        Transaction next(db);
        next.commit();
    }
}

// What a transaction inside another commits is not yet another connection's to see.
TEST(Store, InnerCommitIsHiddenUntilTheOuterCommits) {
    TempFolder folder;
    Store first = open_store(folder);
    Store second = open_store(folder);
    Transaction outer(first.db());
    // Written inside the outer transaction, the name stays hidden from the second connection until
    // outer.commit().
    set_driver_name(first.db(), "11111111", "Prvý", kDay);  // a change of its own transaction
    EXPECT_TRUE(driver_names(second.db()).empty());
    outer.commit();
    EXPECT_EQ(driver_names(second.db()), (std::map<std::string, std::string>{{"11111111", "Prvý"}}));
}

TEST(Store, SecondConnectionWaitsForTheFirstOnesChange) {
    TempFolder folder;
    Store first = open_store(folder);
    Store second = open_store(folder);

    // The first connection holds a transaction with an entry appended, so the second connection's
    // write has to wait for it.
    Transaction held(first.db());
    LedgerEntry first_name;
    first_name.field = ledger_field::driver_name;
    first_name.subject = "11111111";
    first_name.new_value = "Prvý";
    LedgerWriter(first.db()).append(first_name);
    std::string failure;
    std::thread writer([&] {
        try {
            // Any exception is caught into failure, so the thread always ends and the check runs
            // on the test's own thread.
            set_driver_name(second.db(), "22222222", "Druhý", kDay);  // waits for the held transaction
        } catch (const std::exception& e) {
            failure = e.what();
        }
    });
    // The pause gives the writer time to start waiting before the held transaction commits.
    std::this_thread::sleep_for(milliseconds(300));
    held.commit();
    writer.join();
    EXPECT_EQ(failure, "");

    const std::map<std::string, std::string> both{{"11111111", "Prvý"}, {"22222222", "Druhý"}};
    EXPECT_EQ(driver_names(first.db()), both);
    EXPECT_EQ(driver_names(second.db()), both);
}

// Runs in a child without root's right to write anywhere: the data folder
// is read-only. Exit status 0 when every expectation held, else the number
// of the one that failed.
int read_only_folder_child(void* context) {
    // context points to the folder path the parent passed to run_in_child.
    const std::string& folder = *static_cast<const std::string*>(context);
    Store store = Store::open(folder, kNow);
    // Each check returns its own number, so the parent's status shows which one failed.
    if (store.saves()) return 1;
    if (store.condition().not_saved != StoreCondition::NotSaved::read_only) return 2;
    if (store.condition().reason.find("Permission denied") == std::string::npos) return 3;
    const auto names = driver_names(store.db());
    const bool had_file = std::filesystem::exists(folder + "/" + kDatabaseFileName);
    // With a file present its content must be readable: exactly the one driver written before.
    if (had_file && (names.size() != 1 || names.at("12345678") != "Ján")) return 4;
    if (!had_file && !names.empty()) return 5;
    // The write succeeds for this run only; the parent then finds the file unchanged.
    set_driver_name(store.db(), "87654321", "Eva", kDay);  // works for this run
    if (driver_names(store.db()).count("87654321") != 1) return 6;
    return 0;
}

TEST(Store, ReadOnlyFolderShowsItsContentAndSavesNothing) {
    for (const bool with_file : {true, false}) {
        TempFolder folder;
        if (with_file) {
            Store store = open_store(folder);
            set_driver_name(store.db(), "12345678", "Ján", kDay);
        }
        // The file's bytes before the child runs, compared afterwards to show that nothing was
        // written.
        const auto before = std::filesystem::exists(folder.file(kDatabaseFileName))
                                ? read_whole_file(folder.file(kDatabaseFileName))
                                : std::string();
        // Mode 0555 makes the folder read-only, and the child runs without root's right to ignore
        // that.
        ASSERT_EQ(::chmod(folder.path().c_str(), 0555), 0);
        std::string path = folder.path();
        const int status = faults::run_in_child({}, read_only_folder_child, &path);
        ::chmod(folder.path().c_str(), 0755);
        EXPECT_EQ(status, 0) << "with a file: " << with_file;
        // Where no file existed, the read-only child must not have created one.
        EXPECT_EQ(std::filesystem::exists(folder.file(kDatabaseFileName)), with_file);
        if (with_file) {
            EXPECT_EQ(read_whole_file(folder.file(kDatabaseFileName)), before);
        }
    }
}

}  // namespace
}  // namespace tripdesk::store
