// The logger import against the simulated logger through the real device
// library: finding and matching, reading into a card image, the failed-dump
// rule and erasing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/data_folder.h"
#include "import/logger_import.h"
#include "support/files.h"
#include "support/logger_sim.h"
#include "track/day_file.h"

using namespace tripdesk;
using namespace tripdesk::testing;

namespace {

// Two vehicles share the ID 0001234567, so the find has to choose between them; the test below
// expects index 2, the later one.
std::vector<track::Vehicle> fleet() {
    return {{"0000000007", "BA123XY", "Škoda"}, {"0001234567", "KE777AA", "Prvé"}, {"0001234567", "ZA555BB", "Druhé"}};
}

class LoggerImportTest : public ::testing::Test {
protected:
    // TearDown runs before home_ is destroyed, so leaving for "/" keeps the process out of a
    // folder that is about to be removed, whether a test changed into it or the library left it
    // there after a failed dump.
    void TearDown() override { ASSERT_EQ(chdir("/"), 0); }

    import::ImportResult run(bool confirm = true) {
        NoProgress progress;
        const import::ImportRequest request{home_.path(), {"0001234567", "ZA555BB", "Druhé"}, {}};
        return import::import_from_logger(request, [&] { asked_ = true; return confirm; }, progress);
    }
    // With no name this is the image folder itself, which the tests create or check for.
    std::string image(const std::string& name = "") const { return home_.file("_images/ZA555BB/" + name); }

    TempFolder home_;
    bool asked_ = false;
};

// The simulated serial is reported zero-padded to ten digits (1234567 becomes "0001234567"), which
// is how it matches the fleet's ID text.
TEST_F(LoggerImportTest, FindMatchesTheLastVehicleWithTheId) {
    {
        LoggerSim sim({"--serial", "1234567"});
        const auto found = import::find_logger(fleet());
        ASSERT_TRUE(found);
        EXPECT_EQ(found->port, 3);
        EXPECT_EQ(found->id_text, "0001234567");
        EXPECT_EQ(found->matched, 2);
        EXPECT_TRUE(sim.logged("exit"));
    }
    {
        // An unknown serial still counts as found; matched is -1 because no vehicle carries the
        // ID.
        LoggerSim sim({"--serial", "99"});
        const auto found = import::find_logger(fleet());
        ASSERT_TRUE(found);
        EXPECT_EQ(found->id_text, "0000000099");
        EXPECT_EQ(found->matched, -1);
    }
    TempFolder empty;
    use_empty_port_folder(empty);
    EXPECT_FALSE(import::find_logger(fleet()));
}

// With 40 records one second apart from 23:59:50, the ten stamped 23:59:50 to 23:59:59 land in
// 011226.gps and the other 30 in 021226.gps. Day files are named DDMMYY. No question is asked
// because the image folder did not exist.
TEST_F(LoggerImportTest, ReadsTheLoggerIntoTheVehiclesCardImage) {
    // A fresh data folder: not even "_images" exists yet.
    LoggerSim sim({"--records", "40", "--start", "2026-12-01T23:59:50", "--step", "1"});
    const auto result = run();
    ASSERT_EQ(result.outcome, import::ImportOutcome::Done);
    EXPECT_FALSE(asked_);
    EXPECT_EQ(result.day_files, (std::vector<std::string>{"011226.gps", "021226.gps"}));
    EXPECT_EQ(read_file(image("_image.inf")), "ZA555BB\n[NONE]\n4 MB\n[NONE]\n[NONE]\n");
    const auto first = track::read_records(image("011226.gps"), {});
    const auto second = track::read_records(image("021226.gps"), {});
    EXPECT_EQ(first.size(), 10u);
    EXPECT_EQ(second.size(), 30u);
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second[0].New, 1);
    EXPECT_TRUE(second[0].Valid);
    EXPECT_NEAR(second[0].Lat, 48.0 + 9.1244 / 60.0, 1e-5);
    // The dump text stays beside the settings; the logger is out of dump mode.
    EXPECT_TRUE(std::filesystem::exists(home_.file("dlr4470_dump.tmp")));
    EXPECT_TRUE(sim.logged("exit"));
}

// A folder that already exists is asked about before anything is read. Declining leaves its files
// as they are, writes no _image.inf and never sends the dump command.
TEST_F(LoggerImportTest, ExistingFolderIsConfirmedFirst) {
    LoggerSim sim({"--records", "5"});
    std::filesystem::create_directories(image());
    write_file(image("011226.gps"), "kept");
    const auto declined = run(false);
    EXPECT_EQ(declined.outcome, import::ImportOutcome::Declined);
    EXPECT_TRUE(asked_);
    EXPECT_EQ(read_file(image("011226.gps")), "kept");
    EXPECT_FALSE(std::filesystem::exists(image("_image.inf")));
    EXPECT_FALSE(sim.logged("command dump"));
    const auto confirmed = run(true);
    EXPECT_EQ(confirmed.outcome, import::ImportOutcome::Done);
    EXPECT_EQ(track::read_records(image("011226.gps"), {}).size(), 5u);
}

// The stale dump holds a valid fix for 011226, so if it were converted it would overwrite the
// earlier day file; the test checks that it is deleted instead.
TEST_F(LoggerImportTest, FailedDumpConvertsNothingAndKeepsTheDayFiles) {
    // A dump left by an earlier reading must not be imported as this one.
    write_file(home_.file("dlr4470_dump.tmp"),
               "Tag,$GPRMC\r\n---,$GPRMC,080000.000,A,4809.0000,N,01706.0000,E,1.00,0.00,011226,,*00\r\n");
    std::filesystem::create_directories(image());
    write_file(image("011226.gps"), "earlier import");
    LoggerSim sim({"--records", "5", "--mute", "dump"});
    const auto result = run();
    EXPECT_EQ(result.outcome, import::ImportOutcome::DumpFailed);
    EXPECT_EQ(result.dump_code, 12);
    EXPECT_TRUE(result.day_files.empty());
    EXPECT_EQ(read_file(image("011226.gps")), "earlier import");
    EXPECT_FALSE(std::filesystem::exists(home_.file("dlr4470_dump.tmp")));
    EXPECT_TRUE(sim.logged("exit"));
}

// The library leaves the process in the data folder after a failed dump. A
// data folder given relative (--home rel, TRIPDESK_HOME=rel) is made absolute
// at start, so the next reading of the same run still finds its folders.
TEST_F(LoggerImportTest, RelativeDataFolderSurvivesAFailedDump) {
    // Resolving "rel" from inside home_ must give the absolute home_/rel/, so later readings in
    // the same run do not depend on where the library leaves the process.
    ASSERT_EQ(chdir(home_.path().c_str()), 0);
    const std::string data_folder = app::resolve_data_folder("rel");
    EXPECT_EQ(data_folder, home_.file("rel/"));
    const import::ImportRequest request{data_folder, {"0001234567", "ZA555BB", "Druhé"}, {}};
    NoProgress progress;
    {
        LoggerSim silent({"--records", "5", "--mute", "dump"});
        const auto failed = import::import_from_logger(request, [] { return true; }, progress);
        EXPECT_EQ(failed.outcome, import::ImportOutcome::DumpFailed);
        EXPECT_EQ(failed.dump_code, 12);
    }
    LoggerSim sim({"--records", "5"});
    const auto done = import::import_from_logger(request, [] { return true; }, progress);
    ASSERT_EQ(done.outcome, import::ImportOutcome::Done);
    EXPECT_EQ(track::read_records(home_.file("rel/_images/ZA555BB/011226.gps"), {}).size(), 5u);
}

// With no port to search the outcome is NotFound, and nothing is written, not even the _images
// folder.
TEST_F(LoggerImportTest, NoLoggerWritesNothing) {
    TempFolder empty;
    use_empty_port_folder(empty);
    EXPECT_EQ(run().outcome, import::ImportOutcome::NotFound);
    EXPECT_FALSE(std::filesystem::exists(home_.file("_images")));
}

// erase_logger passes the library's result code through unchanged: 13 when the erase goes through,
// 12 when the logger drops the erase command, and no value at all when no logger is found.
TEST_F(LoggerImportTest, EraseReportsTheLibrarysResult) {
    {
        LoggerSim sim({"--records", "5"});
        EXPECT_EQ(import::erase_logger(), std::optional<int>(13));
        EXPECT_TRUE(sim.logged("exit"));
    }
    {
        LoggerSim sim({"--drop-on", "erase"});
        EXPECT_EQ(import::erase_logger(), std::optional<int>(12));
    }
    TempFolder empty;
    use_empty_port_folder(empty);
    EXPECT_EQ(import::erase_logger(), std::nullopt);
}

}  // namespace
