// Which terminals may be opened as device ports, against small trees of what
// the kernel says and a pseudo-terminal standing in for the port.
#include "common/port_guard.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/fake_system_root.h"
#include "support/pseudo_terminal.h"

namespace tripdesk {
namespace {

using test_support::FakeSystemRoot;
using test_support::PseudoTerminal;

// ttyS0 is named in both lists but appears once; names from console/active come first, then the
// extra one from proc/consoles. Device numbers come only from entries that carry one, so tty0 adds
// none, and 4:64 is kept once.
TEST(ActiveConsoles, NamesAndNumbersFromBothLists) {
    FakeSystemRoot root;
    root.add_tty("ttyS0", "pnp0/00:04", "serial", "4:64");
    root.set_active_consoles("tty0 ttyS0");
    root.add_proc_console("ttyAMA0", "204:64");
    root.add_proc_console("ttyS0", "4:64");
    const ConsoleList consoles = active_consoles(root.path());
    EXPECT_EQ(consoles.names, (std::vector<std::string>{"tty0", "ttyS0", "ttyAMA0"}));
    EXPECT_EQ(consoles.devices, (std::vector<DeviceNumber>{{4, 64}, {204, 64}}));

    // When neither list exists, the result is an empty list, not an error.
    FakeSystemRoot bare;  // neither list: no console at all
    EXPECT_TRUE(active_consoles(bare.path()).names.empty());
}

TEST(PathRefusal, TheConsoleAndTerminalsWithoutHardwareAreRefused) {
    struct Case {
        const char* name;
        // Describes the pseudo-terminal (device number given) to the kernel's trees.
        std::function<void(FakeSystemRoot&, const std::string& number)> describe;
        PortRefusal expected;
    };
    // Each case ties the pseudo-terminal's own device number to another name, so the refusal
    // follows the number the kernel trees give, not the path it was opened by.
    const Case cases[] = {
        {"unknown to sysfs, like any pseudo-terminal", [](FakeSystemRoot&, const std::string&) {},
         PortRefusal::None},
        {"console by its number in proc/consoles",
         [](FakeSystemRoot& r, const std::string& n) { r.add_proc_console("ttyS0", n); }, PortRefusal::Console},
        {"console by its name in console/active",
         [](FakeSystemRoot& r, const std::string& n) {
             r.add_tty("ttyS0", "pnp0/00:04", "serial", n);
             r.set_active_consoles("tty0 ttyS0");
         },
         PortRefusal::Console},
        {"a USB converter",
         [](FakeSystemRoot& r, const std::string& n) {
             // A device path under a USB bus with a real driver, not among the active consoles, is
             // accepted.
             r.add_tty("ttyUSB0", "pci0000:00/usb1/1-1/1-1:1.0/ttyUSB0", "ftdi_sio", n);
             r.set_active_consoles("tty0");
         },
         PortRefusal::None},
        {"a virtual terminal", [](FakeSystemRoot& r, const std::string& n) { r.add_virtual_tty("tty5", n); },
         PortRefusal::NoDevice},
        {"a placeholder of the legacy UART driver",
         [](FakeSystemRoot& r, const std::string& n) { r.add_tty("ttyS5", "platform/serial8250", "serial8250", n); },
         PortRefusal::NoDevice},
    };
    for (const Case& c : cases) {
        // A fresh terminal and tree for each case keep one case's description out of the next.
        PseudoTerminal pty;
        FakeSystemRoot root;
        c.describe(root, FakeSystemRoot::number_of(pty.path()));
        EXPECT_EQ(path_refusal(pty.path(), root.path()), c.expected) << c.name;
    }
}

TEST(PathRefusal, WhatIsNoTerminalIsLeftToTheOpen) {
    FakeSystemRoot root;
    root.add_proc_console("ttyS0", "4:64");
    // A regular file and a missing path are not refused here; opening them is left to report what
    // is wrong.
    EXPECT_EQ(path_refusal(root.path() + "/proc/consoles", root.path()), PortRefusal::None);
    EXPECT_EQ(path_refusal(root.path() + "/missing", root.path()), PortRefusal::None);
}

}  // namespace
}  // namespace tripdesk
