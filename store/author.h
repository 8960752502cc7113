#pragma once
// Who made a ledger entry and when: the system user's name and the time in
// UTC, "YYYY-MM-DD HH:MM:SS".
#include <chrono>
#include <string>

namespace tripdesk::store {

struct Author {
    std::string time;
    std::string user;
    // The logged-in system user, at `now`.
    static Author at(std::chrono::system_clock::time_point now);
    static Author now() { return at(std::chrono::system_clock::now()); }
};

// "YYYY-MM-DD HH:MM:SS" in UTC.
std::string utc_time_text(std::chrono::system_clock::time_point t);

// The name of the system user this process runs as (its login name; the
// user id when the system has no name for it).
std::string system_user();

}  // namespace tripdesk::store
