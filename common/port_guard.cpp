/*
 * Decides whether a terminal may be opened by reading the kernel's files below a root folder.
 * active_consoles gathers console names and device numbers from the console class and the consoles
 * file under proc. tty_refusal and path_refusal compare a terminal against that list, then ask
 * has_hardware_behind whether a device drives it. A missing file contributes nothing.
 */
#include "common/port_guard.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tripdesk {
namespace fs = std::filesystem;

namespace {

bool parse_device_number(const std::string& text, DeviceNumber& number) {
    unsigned major = 0;
    unsigned minor = 0;
    char colon = 0;
    std::istringstream in(text);
    // "4:64" gives major 4 and minor 64; text after the minor is ignored, and an empty line fails.
    if (!(in >> major >> colon >> minor) || colon != ':') return false;
    number = {major, minor};
    return true;
}

std::string first_line(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

fs::path tty_class_dir(const std::string& root, const std::string& name) {
    return fs::path(root) / "sys" / "class" / "tty" / name;
}

template <class T>
bool contains(const std::vector<T>& items, const T& item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

void add_name(ConsoleList& list, const std::string& name, const std::string& root) {
    // Each name and each number is kept once, because both kernel lists may name the same console.
    if (name.empty() || contains(list.names, name)) return;
    list.names.push_back(name);
    DeviceNumber number;
    if (parse_device_number(first_line(tty_class_dir(root, name) / "dev"), number) && !contains(list.devices, number))
        list.devices.push_back(number);
}

// The legacy 8250 driver registers ttyS0..ttyS31 whether or not a UART sits
// behind them; those placeholders hang off its platform device.
bool has_hardware_behind(const fs::path& tty_dir) {
    std::error_code ec;
    if (!fs::exists(tty_dir / "device", ec)) return false;
    const fs::path driver = fs::read_symlink(tty_dir / "device" / "driver", ec);
    // A terminal without a device link has no hardware. If the driver link cannot be read, the
    // terminal counts as having hardware. Only a device whose driver is serial8250 itself is
    // refused.
    return ec || driver.filename() != "serial8250";
}

}  // namespace

ConsoleList active_consoles(const std::string& root) {
    ConsoleList list;
    // "tty0 ttyS0": every console the kernel writes to.
    std::istringstream active(first_line(tty_class_dir(root, "console") / "active"));
    for (std::string name; active >> name;) add_name(list, name, root);
    // "ttyS0  -W- (EC p a)  4:64": the name first, the device number last.
    std::ifstream consoles(fs::path(root) / "proc" / "consoles");
    for (std::string line; std::getline(consoles, line);) {
        std::istringstream fields(line);
        std::string name;
        std::string field;
        std::string last;
        fields >> name;
        while (fields >> field) last = field;
        add_name(list, name, root);
        DeviceNumber number;
        if (parse_device_number(last, number) && !contains(list.devices, number)) list.devices.push_back(number);
    }
    return list;
}

PortRefusal tty_refusal(const std::string& name, const ConsoleList& consoles, const std::string& root) {
    const fs::path dir = tty_class_dir(root, name);
    DeviceNumber number;
    if (contains(consoles.names, name) ||
        (parse_device_number(first_line(dir / "dev"), number) && contains(consoles.devices, number)))
        return PortRefusal::Console;
    return has_hardware_behind(dir) ? PortRefusal::None : PortRefusal::NoDevice;
}

PortRefusal path_refusal(const std::string& path, const std::string& root) {
    struct stat st {};
    // stat follows links, so a link to a console is judged by its target; a missing path or a
    // non-character file is left for the open to judge.
    if (::stat(path.c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) return PortRefusal::None;
    const DeviceNumber number{::major(st.st_rdev), ::minor(st.st_rdev)};
    const ConsoleList consoles = active_consoles(root);
    if (contains(consoles.devices, number)) return PortRefusal::Console;
    // sysfs names every terminal of the kernel under its device number.
    const fs::path by_number =
        fs::path(root) / "sys" / "dev" / "char" / (std::to_string(number.major) + ":" + std::to_string(number.minor));
    std::error_code ec;
    if (!fs::exists(by_number, ec)) return PortRefusal::None;
    const std::string name = fs::read_symlink(by_number, ec).filename().string();
    // The last component of the sysfs link is the terminal's name, such as "ttyS0", and is checked
    // against the console names as well.
    if (!name.empty() && contains(consoles.names, name)) return PortRefusal::Console;
    return has_hardware_behind(by_number) ? PortRefusal::None : PortRefusal::NoDevice;
}

}  // namespace tripdesk
