#pragma once
// A serial port the system refuses to the user, as it refuses a port of the
// group dialout to a user outside that group: a pseudo-terminal of the
// test's own that no one but root may open. Root is never refused, so a test
// that runs as root acts as the user nobody: in its own process while a
// RefusedUser lives, in a command it starts through refused_user_prefix().
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include "support/pseudo_terminal.h"

namespace tripdesk::test_support {

inline constexpr uid_t kNobody = 65534;

class RefusedPort {
public:
    RefusedPort() {
        if (::chmod(pty_.path().c_str(), 0) != 0) throw std::runtime_error("cannot close " + pty_.path());
    }
    const std::string& path() const { return pty_.path(); }

private:
    PseudoTerminal pty_;
};

// Runs the rest of the scope with nobody's effective user id when the test
// runs as root; the saved user id gives root back at the end.
class RefusedUser {
public:
    RefusedUser() : was_root_(::geteuid() == 0) {
        if (was_root_ && ::seteuid(kNobody) != 0) throw std::runtime_error("cannot act as nobody");
    }
    ~RefusedUser() {
        if (was_root_ && ::seteuid(0) != 0) std::abort();
    }
    RefusedUser(const RefusedUser&) = delete;
    RefusedUser& operator=(const RefusedUser&) = delete;

private:
    bool was_root_;
};

// What goes before a command so that it runs as a refused user: setpriv as
// nobody when the test runs as root (empty when setpriv is missing, which
// refused_user_available() tells), nothing otherwise. The system's reason
// is asked for in its own words (LC_ALL=C).
inline bool refused_user_available() { return ::geteuid() != 0 || ::access("/usr/bin/setpriv", X_OK) == 0; }
inline std::string refused_user_prefix() {
    std::string prefix = "LC_ALL=C ";
    if (::geteuid() == 0) prefix += "/usr/bin/setpriv --reuid=nobody --regid=nogroup --clear-groups ";
    return prefix;
}

}  // namespace tripdesk::test_support
