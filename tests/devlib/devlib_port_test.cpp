// The library's serial port on a pseudo-terminal of the test's own, named
// through a port folder: the port is given back as it was found, and the
// system console is never opened. Built from the library's objects, so the
// test reaches the port functions behind the exports.
#include <gtest/gtest.h>
#include <sys/ioctl.h>

#include <cstdlib>
#include <filesystem>

#include "devlib/serial_port.h"
#include "support/fake_system_root.h"
#include "support/pseudo_terminal.h"

namespace {

using tripdesk::test_support::FakeSystemRoot;
using tripdesk::test_support::PseudoTerminal;

// COM1 of a fresh port folder leads to a fresh pseudo-terminal whose line is
// set up as no link would set it.
class PortFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder_.path() + "/ports");
        std::filesystem::create_symlink(pty_.path(), folder_.path() + "/ports/COM1");
        setenv("DLR4470_PORT_DIR", (folder_.path() + "/ports").c_str(), 1);
        before_ = tripdesk::test_support::cooked_line(pty_.line());
        pty_.set_line(before_);
    }
    void TearDown() override { dlr::port_close(); }

    FakeSystemRoot folder_;  // also a system root that names no console
    PseudoTerminal pty_;
    termios before_{};
};

TEST_F(PortFolder, ClosingGivesThePortBackAsItWasFound) {
    ASSERT_TRUE(dlr::port_open(1, 115200, folder_.path()));
    EXPECT_FALSE(tripdesk::test_support::same_line(pty_.line(), before_));
    dlr::port_close();
    EXPECT_TRUE(tripdesk::test_support::same_line(pty_.line(), before_));
    int exclusive = 1;
    ASSERT_EQ(ioctl(pty_.slave(), TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 0);
}

TEST_F(PortFolder, TheConsoleIsNeverOpened) {
    FakeSystemRoot root;
    root.add_proc_console("ttyS0", FakeSystemRoot::number_of(pty_.path()));
    EXPECT_FALSE(dlr::port_open(1, 115200, root.path()));
    EXPECT_FALSE(dlr::port_is_open());
    EXPECT_TRUE(tripdesk::test_support::same_line(pty_.line(), before_));
}

}  // namespace
