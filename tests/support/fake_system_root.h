#pragma once
// A small copy of what the kernel tells about terminals, for code that reads
// it below a root folder: sys/class/tty/<name> with its hardware link and
// device number, sys/dev/char/<major>:<minor>, the console lists
// sys/class/tty/console/active and proc/consoles. No test reads the
// machine's own trees, so none ever opens the machine's console.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_folder.h"

namespace tripdesk::test_support {

class FakeSystemRoot {
public:
    FakeSystemRoot() : root_(folder_.file("root")) {
        // Readable to every user, as the system's trees are (tests read it
        // as a user the ports are refused to).
        ::chmod(folder_.path().c_str(), 0755);
        std::filesystem::create_directories(root_ / "sys" / "class" / "tty");
        std::filesystem::create_directories(root_ / "sys" / "dev" / "char");
        std::filesystem::create_directories(root_ / "proc");
    }
    FakeSystemRoot(const FakeSystemRoot&) = delete;
    FakeSystemRoot& operator=(const FakeSystemRoot&) = delete;

    std::string path() const { return root_.string(); }

    // A terminal with hardware at sys/devices/<device_path>, bound to driver;
    // number ("4:64") also lists it under sys/dev/char.
    void add_tty(const std::string& name, const std::string& device_path, const std::string& driver = "serial",
                 const std::string& number = {}) {
        const std::filesystem::path device = root_ / "sys" / "devices" / device_path;
        std::filesystem::create_directories(device);
        std::filesystem::create_directories(root_ / "sys" / "bus" / driver);
        if (!std::filesystem::exists(device / "driver"))
            std::filesystem::create_directory_symlink(root_ / "sys" / "bus" / driver, device / "driver");
        add_virtual_tty(name, number);
        std::filesystem::create_directory_symlink(device, tty_dir(name) / "device");
    }

    // A terminal without hardware (a virtual console, the console device).
    void add_virtual_tty(const std::string& name, const std::string& number = {}) {
        std::filesystem::create_directories(tty_dir(name));
        if (number.empty()) return;
        std::ofstream(tty_dir(name) / "dev") << number << "\n";
        std::filesystem::create_directory_symlink(tty_dir(name), root_ / "sys" / "dev" / "char" / number);
    }

    // sys/class/tty/console/active, such as "tty0 ttyS0".
    void set_active_consoles(const std::string& names) {
        std::filesystem::create_directories(tty_dir("console"));
        std::ofstream(tty_dir("console") / "active") << names << "\n";
    }

    // One line of proc/consoles.
    void add_proc_console(const std::string& name, const std::string& number) {
        std::ofstream(root_ / "proc" / "consoles", std::ios::app)
            << name << "                -W- (EC  p a)    " << number << "\n";
    }

    // The device number of a character device on this machine, as sysfs
    // writes it.
    static std::string number_of(const std::string& device_path) {
        struct stat st {};
        if (::stat(device_path.c_str(), &st) != 0) return {};
        return std::to_string(::major(st.st_rdev)) + ":" + std::to_string(::minor(st.st_rdev));
    }

private:
    std::filesystem::path tty_dir(const std::string& name) const { return root_ / "sys" / "class" / "tty" / name; }

    tripdesk::testing::TempFolder folder_;
    std::filesystem::path root_;
};

}  // namespace tripdesk::test_support
