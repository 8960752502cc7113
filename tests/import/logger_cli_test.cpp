// `tripdesk logger ...` run as a program against the simulated logger.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/files.h"
#include "support/logger_sim.h"
#include "support/run_program.h"
#include "support/refused_port.h"
#include "track/day_file.h"

using namespace tripdesk::testing;

namespace {

// The command's messages and errors together in `out`; runner goes before
// it (such as a change of user).
CommandRun tripdesk(const std::string& home, const std::string& args, const std::string& runner = {}) {
    return run_shell(runner + std::string(TRIPDESK_BIN_DIR) + "/tripdesk --home " + shell_quoted(home) + " " + args +
                     " 2>&1");
}

class LoggerCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        write_file(home_.file("MARVEK7_tripdesk.ini"), "[CAR_LIST]\n0000000007=BA123XY,Škoda Octavia\n");
    }
    TempFolder home_;
};

TEST_F(LoggerCliTest, FindImportAndErase) {
    LoggerSim sim({"--serial", "7", "--records", "8"});
    const CommandRun find = tripdesk(home_.path(), "logger find");
    EXPECT_EQ(find.status, 0);
    EXPECT_EQ(find.out, "COM3\nID: 0000000007\n[BA123XY]  Škoda Octavia\n");

    const CommandRun import = tripdesk(home_.path(), "logger import");
    EXPECT_EQ(import.status, 0) << import.out;
    EXPECT_EQ(tripdesk::track::read_records(home_.file("_images/BA123XY/011226.gps"), {}).size(), 8u);
    // The image folder is a card like any other: its day shows in a scan.
    const CommandRun scan = tripdesk(home_.path(), "scan " + shell_quoted(home_.file("_images/BA123XY")) + " --date 2026-12-01");
    EXPECT_EQ(scan.status, 0) << scan.out;
    EXPECT_NE(scan.out.find("01/12/26\t011226.gps\t"), std::string::npos) << scan.out;
    // An existing image folder counts as confirmed: no question, same result.
    EXPECT_EQ(tripdesk(home_.path(), "logger import").status, 0);

    const CommandRun refused = tripdesk(home_.path(), "logger erase");
    EXPECT_EQ(refused.status, 2);
    EXPECT_FALSE(sim.logged("command erase"));
    const CommandRun erase = tripdesk(home_.path(), "logger erase --yes");
    EXPECT_EQ(erase.status, 0);
    EXPECT_NE(erase.out.find("Pamäť bola úspešne vymazaná !!!"), std::string::npos);
}

// A logger on a port the system refuses to the user looks like no logger at
// all to the library: every command that searches names the refused port and
// the group dialout.
TEST_F(LoggerCliTest, ARefusedPortNamesTheGroupDialout) {
    if (!tripdesk::test_support::refused_user_available()) GTEST_SKIP() << "setpriv (util-linux) is missing";
    TempFolder ports;
    tripdesk::test_support::RefusedPort refused;
    std::filesystem::create_symlink(refused.path(), ports.file("COM5"));
    use_empty_port_folder(ports);
    // The refused user reads the port folder and the settings.
    ASSERT_EQ(::chmod(ports.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(home_.path().c_str(), 0755), 0);
    const std::string expected = "Zariadenie DLR4470 nebolo nájdené na USB porte !\n"
                                 "prístup k portu bol odmietnutý (" + ports.file("COM5") +
                                 ": Permission denied): používateľ musí byť členom skupiny dialout "
                                 "(po pridaní do skupiny sa odhláste a znova prihláste)\n";
    for (const std::string& command : {"logger find", "logger import", "logger erase --yes"}) {
        const CommandRun run = tripdesk(home_.path(), command, tripdesk::test_support::refused_user_prefix());
        EXPECT_EQ(run.status, 1) << command;
        EXPECT_EQ(run.out, expected) << command;
    }
    // Without a refused port the message stands alone.
    std::filesystem::remove(ports.file("COM5"));
    EXPECT_EQ(tripdesk(home_.path(), "logger find").out, "Zariadenie DLR4470 nebolo nájdené na USB porte !\n");
}

TEST_F(LoggerCliTest, UnknownLoggerNeedsAVehicleAndAFailedDumpFails) {
    {
        LoggerSim sim({"--serial", "99", "--records", "3"});
        EXPECT_EQ(tripdesk(home_.path(), "logger import").status, 1);
        EXPECT_FALSE(sim.logged("command dump"));
        EXPECT_EQ(tripdesk(home_.path(), "logger import --vehicle ke100aa").status, 0);
        EXPECT_TRUE(std::filesystem::exists(home_.file("_images/KE100AA/011226.gps")));
    }
    LoggerSim silent({"--serial", "7", "--mute", "dump"});
    const CommandRun failed = tripdesk(home_.path(), "logger import");
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.out.find(": 12"), std::string::npos) << failed.out;
}

TEST_F(LoggerCliTest, ConvertNeedsNoDevice) {
    write_file(home_.file("dump.txt"),
               "Tag,$GPRMC\r\n---,$GPRMC,080000.000,A,4809.0000,N,01706.0000,E,1.00,0.00,021226,,*00\r\n");
    const CommandRun run = tripdesk(home_.path(), "logger convert '" + home_.file("dump.txt") + "' --vehicle BA123XY");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "021226.gps\n");
    EXPECT_EQ(tripdesk(home_.path(), "logger convert x.txt").status, 2);
}

TEST_F(LoggerCliTest, ConvertOfAMissingDumpCreatesNothing) {
    const CommandRun run =
        tripdesk(home_.path(), "logger convert '" + home_.file("missing.txt") + "' --vehicle BA123XY");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("missing.txt: No such file or directory"), std::string::npos) << run.out;
    EXPECT_FALSE(std::filesystem::exists(home_.path() + "/_images"));
}

}  // namespace
