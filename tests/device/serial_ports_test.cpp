#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "device/serial_link.h"
#include "device/serial_ports.h"
#include "support/fake_system_root.h"
#include "support/pseudo_terminal.h"

namespace tripdesk::device {
namespace {
namespace fs = std::filesystem;

using test_support::FakeSystemRoot;

PortSources sources_of(const FakeSystemRoot& root, const std::string& extra = {}) {
    return PortSources{root.path(), extra};
}

TEST(PortSort, IgnoresCaseAndComparesAsText) {
    std::vector<std::string> names{"COM2", "com10", "COM1", "ttyUSB0", "ttyACM0", "/dev/pts/3"};
    sort_port_names(names);
    EXPECT_EQ(names, (std::vector<std::string>{"/dev/pts/3", "COM1", "com10", "COM2", "ttyACM0", "ttyUSB0"}));
}

TEST(PortList, ListsRealPortsSortedAndFindsTheUsbConverter) {
    FakeSystemRoot sys;
    sys.add_tty("ttyS1", "pnp0/00:01");
    sys.add_tty("ttyS10", "pnp0/00:02");
    sys.add_tty("ttyS2", "platform/serial8250", "serial8250");  // placeholder UART
    sys.add_tty("ttyUSB1", "pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/ttyUSB1", "ftdi_sio");
    sys.add_tty("ttyUSB0", "pci0000:00/0000:00:14.0/usb1/1-1/1-1:1.0/ttyUSB0", "pl2303");
    sys.add_virtual_tty("tty0");
    sys.add_virtual_tty("console");
    const PortList list = list_serial_ports(sources_of(sys, "/dev/pts/7:/tmp/links/COM3"));
    EXPECT_EQ(list.entries,
              (std::vector<std::string>{"/dev/pts/7", "/tmp/links/COM3", "ttyS1", "ttyS10", "ttyUSB0", "ttyUSB1"}));
    EXPECT_EQ(list.converter, "ttyUSB0");
}

TEST(PortList, NoConverterWithoutUsbAndErrorWithoutTtyClass) {
    FakeSystemRoot sys;
    sys.add_tty("ttyS0", "pnp0/00:01");
    EXPECT_EQ(list_serial_ports(sources_of(sys)).converter, "");
    try {
        list_serial_ports(PortSources{"/nonexistent-root", ""});
        FAIL() << "no error";
    } catch (const SerialError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Registry error (win error code: ", 0), 0u) << e.what();
    }
}

// On a server or a virtual machine the console is often a serial port with
// a real UART behind it: the chooser must not offer it, nor an added port
// that leads to it.
TEST(PortList, NeverOffersTheConsole) {
    test_support::PseudoTerminal console_link;
    FakeSystemRoot sys;
    sys.add_tty("ttyS0", "pnp0/00:04", "serial", "4:64");
    sys.add_tty("ttyS1", "pnp0/00:05", "serial", "4:65");
    sys.add_tty("ttyAMA0", "platform/uart-pl011", "uart-pl011", "204:64");
    sys.add_tty("ttyUSB0", "pci0000:00/usb1/1-1/1-1:1.0/ttyUSB0", "ftdi_sio", "188:0");
    sys.set_active_consoles("tty0 ttyS0");
    sys.add_proc_console("ttyAMA0", "204:64");
    sys.add_proc_console("pts", FakeSystemRoot::number_of(console_link.path()));
    const PortList list = list_serial_ports(sources_of(sys, console_link.path()));
    EXPECT_EQ(list.entries, (std::vector<std::string>{"ttyS1", "ttyUSB0"}));
}

TEST(Preselection, RememberedPortConverterAndFirstEntry) {
    const std::vector<std::string> ports{"COM1", "COM10", "COM2"};
    struct Case {
        const char* current;
        const char* converter;
        int expected;
    };
    const Case cases[] = {
        {"COM2", "", 2},       // remembered port found
        {"COM1", "", 0},       // remembered port is the first entry
        {"COM7", "", 0},       // remembered port gone: first entry
        {"com2", "", 0},       // the remembered port is compared exactly
        {"COM2", "com10", 1},  // the converter wins, case ignored
        {"COM2", "COM9", 2},   // a converter not in the list changes nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(preselected_entry(ports, c.current, c.converter), c.expected) << c.current << " " << c.converter;
    EXPECT_EQ(preselected_entry({}, "COM1", "COM1"), -1);
}

TEST(Preselection, ConnectionPortAndRememberedPort) {
    const std::vector<std::string> ports{"COM1", "COM10", "COM2"};
    EXPECT_EQ(port_for_connection(ports, "COM1", "COM2"), "COM1");  // the first entry connects too
    EXPECT_EQ(port_for_connection(ports, "COM5", "COM2"), "COM2");
    EXPECT_EQ(port_for_connection(ports, "", "COM2"), "COM2");
    EXPECT_EQ(port_to_remember("COM10", "COM2"), "COM10");
    EXPECT_EQ(port_to_remember("", "COM2"), "COM2");  // nothing selected
    EXPECT_EQ(port_to_remember("/dev/pts/3", "COM2"), "/dev/pts/3");
}

}  // namespace
}  // namespace tripdesk::device
