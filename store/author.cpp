/*
 * Builds a ledger author from the current UTC time and the effective user's login name.
 */
#include "store/author.h"

#include <pwd.h>
#include <unistd.h>

#include <ctime>
#include <vector>

namespace tripdesk::store {

std::string utc_time_text(std::chrono::system_clock::time_point t) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    // The 19-character result fits the 32-byte buffer.
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

std::string system_user() {
    const uid_t uid = ::geteuid();
    // Holds the strings that getpwuid_r writes for the entry.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name &&
        *found->pw_name)
        return found->pw_name;
    // With no usable name, uid 1000 gives "uid 1000".
    return "uid " + std::to_string(uid);
}

Author Author::at(std::chrono::system_clock::time_point now) { return Author{utc_time_text(now), system_user()}; }

}  // namespace tripdesk::store
