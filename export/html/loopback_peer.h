#pragma once
// Which local user opened a loopback TCP connection, read from the kernel's
// socket tables (/proc/net/tcp, /proc/net/tcp6): the page server serves the
// program's own user apart from the others of the machine.
#include <sys/types.h>

#include <optional>

namespace tripdesk::html {

// The owner of the socket at the other end of `connection` (an accepted
// connection to 127.0.0.1); nullopt when it cannot be told.
std::optional<uid_t> loopback_peer_uid(int connection);

}  // namespace tripdesk::html
