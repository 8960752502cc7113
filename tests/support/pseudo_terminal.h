#pragma once
// A pseudo-terminal pair made by the test itself: the one kind of terminal a
// test may open. The master end stays with the test; the slave's path is the
// "port" the code under test opens.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace tripdesk::test_support {

class PseudoTerminal {
public:
    PseudoTerminal() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
            throw std::runtime_error("no pseudo-terminal");
        slave_path_ = ::ptsname(master_);
        // Held open so the terminal keeps its settings between the opens
        // of the code under test.
        slave_ = ::open(slave_path_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (slave_ < 0) throw std::runtime_error("cannot open " + slave_path_);
    }
    ~PseudoTerminal() {
        ::close(slave_);
        ::close(master_);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    const std::string& path() const { return slave_path_; }
    int master() const { return master_; }
    int slave() const { return slave_; }

    termios line() const {
        termios t{};
        ::tcgetattr(slave_, &t);
        return t;
    }
    void set_line(const termios& t) const { ::tcsetattr(slave_, TCSANOW, &t); }

    // Bytes that wait on the slave's side, not read by anyone yet.
    int unread() const {
        int n = 0;
        ::ioctl(slave_, FIONREAD, &n);
        return n;
    }
    // Sends bytes as the device would.
    void send(const std::string& bytes) const {
        if (::write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            throw std::runtime_error("write to pseudo-terminal failed");
    }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string slave_path_;
};

// A line setting no link would choose: cooked input with echo at 9600 baud.
inline termios cooked_line(termios t) {
    t.c_lflag |= ICANON | ECHO | ISIG;
    t.c_iflag |= ICRNL | IXON;
    t.c_oflag |= OPOST | ONLCR;
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    ::cfsetispeed(&t, B9600);
    ::cfsetospeed(&t, B9600);
    return t;
}

inline bool same_line(const termios& a, const termios& b) {
    for (int i = 0; i < NCCS; ++i) {
        if (a.c_cc[i] != b.c_cc[i]) return false;
    }
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           ::cfgetispeed(&a) == ::cfgetispeed(&b) && ::cfgetospeed(&a) == ::cfgetospeed(&b);
}

}  // namespace tripdesk::test_support
