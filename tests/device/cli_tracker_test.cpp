// `tripdesk tracker ...` against the simulated tracker.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "support/files.h"
#include "support/refused_port.h"
#include "support/run_program.h"
#include "support/simulated_tracker.h"
#include "support/temp_folder.h"

namespace tripdesk::device {
namespace {

using testing::CommandRun;

// The command's messages and errors together in `out`; runner goes before
// it (such as a change of user).
CommandRun tripdesk(const std::string& args, const std::string& runner = {}) {
    // stderr is joined to stdout. runner is placed directly before the binary's path, so any space
    // after it must be part of runner.
    return testing::run_shell(runner + std::string(TRIPDESK_BIN_DIR) + "/tripdesk " + args + " 2>&1");
}

TEST(TrackerCommand, IdentifyPrintsReplyAndFields) {
    testing::SimulatedTracker sim({"--ident", "SN:00000000000001HEB0"});
    // sim.port() is the path of the simulated serial port.
    const CommandRun r = tripdesk("tracker identify --port " + sim.port());
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out,
              "SN:00000000000001HEB0\nVerzia hardvéru: verzia 1.30\nFrekvencia CPU: 8.000 MHz\nPoznámky: Bluetooth\n");
}

TEST(TrackerCommand, IdentifyWithoutAnswerFails) {
    // With an empty identification and tail the tracker stays silent. The command still prints the
    // placeholder serial before failing with status 1.
    testing::SimulatedTracker sim({"--ident", "", "--ident-tail", ""});
    const CommandRun r = tripdesk("tracker identify --port " + sim.port());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("SN:??????????????????\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("no answer from the tracker"), std::string::npos) << r.out;
}

TEST(TrackerCommand, FirmwareAnswersNoUnlessYes) {
    testing::SimulatedTracker sim({"--ident", "SN:00000000000001HG10"});
    const testing::TempFolder folder;
    const std::string image = folder.file("M7_FWHG1A.BIN");
    // 1500 bytes take 12 pages of 128: eleven pages hold 1408 bytes and the twelfth holds the
    // remaining 92.
    testing::write_file(image, std::string(1500, 'z'));

    // Without --yes the compatibility question is answered no, so the command loads and checks the
    // image and then ends with status 1.
    const CommandRun no = tripdesk("tracker firmware " + image + " --port " + sim.port());
    EXPECT_EQ(no.status, 1);
    EXPECT_NE(no.out.find(" - 12 pages succesfully loaded ..."), std::string::npos) << no.out;
    EXPECT_NE(no.out.find("- checking FW compatibility ... Error\n"), std::string::npos) << no.out;
    EXPECT_NE(no.out.find("- firmware update aborted by user !!!\n"), std::string::npos) << no.out;

    const CommandRun yes = tripdesk("tracker firmware " + image + " --port " + sim.port() + " --yes");
    EXPECT_EQ(yes.status, 0) << yes.out;
    EXPECT_NE(yes.out.find("- upload finishcode: 6 ... OK\n"), std::string::npos) << yes.out;
    // The tracker records the image padded with 0xFF up to whole pages, here 12*128 - 1500 = 36
    // padding bytes.
    EXPECT_EQ(sim.recorded_image(), std::string(1500, 'z') + std::string(12 * 128 - 1500, '\xFF'));
}

TEST(TrackerCommand, FirmwareRefusesWhatIsNoImageFileWithoutReadingIt) {
    // TempDir is a folder, not an image file, so the command refuses it before touching the port,
    // whose path does not even exist.
    const CommandRun r = tripdesk("tracker firmware " + ::testing::TempDir() + " --port /nonexistent/ttyX");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, " - invalid firmware binary !!!\n");
}

// A port the system refuses to the user (serial ports belong to the group
// dialout): every tracker command names the group besides the system's
// reason.
TEST(TrackerCommand, RefusedPortNamesTheGroupDialout) {
    if (!tripdesk::test_support::refused_user_available()) GTEST_SKIP() << "setpriv (util-linux) is missing";
    tripdesk::test_support::RefusedPort pty;
    // runner makes the command run as a user who has no access to the pty.
    const std::string runner = tripdesk::test_support::refused_user_prefix();
    const std::string image = ::testing::TempDir() + "/M7_FWHG1C.BIN";
    std::ofstream(image, std::ios::binary) << std::string(1500, 'z');
    ::chmod(image.c_str(), 0644);
    const std::string advice =
        "prístup k portu bol odmietnutý (Permission denied): používateľ musí byť členom skupiny dialout "
        "(po pridaní do skupiny sa odhláste a znova prihláste)\n";
    // Both commands print the open error with code 13 (EACCES) and then the advice, each line
    // starting with "tripdesk: ".
    for (const std::string& command : {"identify", "terminal --seconds 1"}) {
        const CommandRun r = tripdesk("tracker " + command + " --port " + pty.path(), runner);
        EXPECT_EQ(r.status, 1) << command;
        EXPECT_EQ(r.out, "tripdesk: Unable to open com port (win error code: 13)\ntripdesk: " + advice) << command;
    }
    // The firmware command reports the same failure in its own log style, with the advice as a "-
    // " line.
    const CommandRun firmware = tripdesk("tracker firmware " + image + " --port " + pty.path(), runner);
    EXPECT_EQ(firmware.status, 1);
    EXPECT_NE(firmware.out.find("- cannot open COM port !!!\n- " + advice), std::string::npos) << firmware.out;
    std::remove(image.c_str());
}

TEST(TrackerCommand, TerminalPrintsWhatTheTrackerSends) {
    // The tracker sends hello followed by CR LF every 50 ms; the escapes are passed to the
    // simulator as text.
    testing::SimulatedTracker sim({"--stream", "hello\\r\\n", "--stream-ms", "50"});
    const CommandRun r = tripdesk("tracker terminal --seconds 1 --port " + sim.port());
    EXPECT_EQ(r.status, 0) << r.out;
    // rfind from position 0 checks that the output starts with the connection line and the DTR
    // reset line.
    EXPECT_EQ(r.out.rfind("- connected to device using serial port: " + sim.port() +
                              "\n- reseting device using DTR ...  OK\n\n",
                          0),
              0u)
        << r.out;
    // Two hellos in a row show that the stream is passed through unchanged, CR LF included.
    EXPECT_NE(r.out.find("hello\r\nhello\r\n"), std::string::npos) << r.out;
}

TEST(TrackerCommand, UsageErrors) {
    // Usage errors give status 2: no port, no image file, and an unknown subcommand.
    EXPECT_EQ(tripdesk("tracker identify").status, 2);
    EXPECT_EQ(tripdesk("tracker firmware --port /dev/null").status, 2);
    EXPECT_EQ(tripdesk("tracker blink --port /dev/null").status, 2);
}

}  // namespace
}  // namespace tripdesk::device
