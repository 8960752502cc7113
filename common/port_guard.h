#pragma once
// Which terminals may be opened as device ports. Opening a terminal sets its
// line up for a device and the protocols write to it, so the system console
// (on many servers and virtual machines a serial port) must never be opened,
// nor a port the kernel lists without any hardware behind it (the legacy
// UART driver's placeholders). What the kernel says is read below a root
// folder: "/" on the machine, a small tree of their own in tests.
//
// Plain C++ without the rest of the program: the device library compiles it
// in as well.
#include <string>
#include <vector>

namespace tripdesk {

enum class PortRefusal {
    None,      // may be opened
    Console,   // the system writes its console there
    NoDevice,  // a terminal of the kernel without hardware behind it
};

// A character device number as sysfs and /proc write it ("4:64").
struct DeviceNumber {
    unsigned major = 0;
    unsigned minor = 0;
    bool operator==(const DeviceNumber&) const = default;
};

// The active consoles: the names of <root>/sys/class/tty/console/active and
// <root>/proc/consoles, and their device numbers (from /proc/consoles, and
// from each named terminal's sysfs "dev" file). Missing files give nothing.
struct ConsoleList {
    std::vector<std::string> names;
    std::vector<DeviceNumber> devices;
};
ConsoleList active_consoles(const std::string& root);

// A terminal the kernel lists as <root>/sys/class/tty/<name>.
PortRefusal tty_refusal(const std::string& name, const ConsoleList& consoles, const std::string& root);

// A path about to be opened (links followed). A terminal the kernel does not
// list in sysfs, such as a pseudo-terminal, may be opened unless it is a
// console; a path that is no character device is left to the open to judge.
PortRefusal path_refusal(const std::string& path, const std::string& root);

}  // namespace tripdesk
