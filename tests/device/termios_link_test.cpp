// The tracker's serial link on a pseudo-terminal of the test's own: it gives
// the port back as it found it, and never opens the system console.
#include <gtest/gtest.h>

#include <cerrno>

#include "device/termios_link.h"
#include "support/fake_system_root.h"
#include "support/pseudo_terminal.h"

namespace tripdesk::device {
namespace {

using test_support::FakeSystemRoot;
using test_support::PseudoTerminal;

TEST(TermiosLink, ClosingRestoresTheLineSettingsItFound) {
    PseudoTerminal pty;
    const termios before = test_support::cooked_line(pty.line());
    pty.set_line(before);
    TermiosLink link;
    link.open(pty.path());
    EXPECT_FALSE(test_support::same_line(pty.line(), before));  // raw, 38400 baud while open
    link.close();
    EXPECT_TRUE(test_support::same_line(pty.line(), before));
}

TEST(TermiosLink, NeverOpensTheConsoleNorATerminalWithoutHardware) {
    struct Case {
        const char* name;
        bool console;  // else a terminal the kernel lists without hardware
        int error;
    };
    for (const Case& c : {Case{"console", true, EBUSY}, Case{"no hardware", false, ENODEV}}) {
        PseudoTerminal pty;
        const termios before = test_support::cooked_line(pty.line());
        pty.set_line(before);
        FakeSystemRoot root;
        const std::string number = FakeSystemRoot::number_of(pty.path());
        if (c.console) {
            root.add_proc_console("ttyS0", number);
        } else {
            root.add_virtual_tty("tty7", number);
        }
        TermiosLink link(root.path());
        try {
            link.open(pty.path());
            ADD_FAILURE() << c.name << ": opened";
        } catch (const SerialError& e) {
            EXPECT_EQ(e.error_code(), c.error) << c.name;
        }
        EXPECT_FALSE(link.is_open()) << c.name;
        EXPECT_TRUE(test_support::same_line(pty.line(), before)) << c.name;
    }
}

}  // namespace
}  // namespace tripdesk::device
