/*
 * Finds the local user behind an accepted IPv4 loopback connection by matching both ends of the
 * connection against the kernel's socket tables, first /proc/net/tcp and then /proc/net/tcp6. It
 * returns the uid of the row whose local end is the connection's peer and whose remote end is this
 * side.
 */
#include "export/html/loopback_peer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace tripdesk::html {

namespace {

// "0100007F:1F90" (the address as the kernel stores it, in hex words of
// its own byte order, then the port) into the address's bytes and the port.
bool parse_endpoint(const std::string& text, unsigned char* address, size_t address_size, uint16_t& port) {
    const size_t colon = text.find(':');
    // The colon must follow exactly two hex digits per address byte: 8 digits for tcp and 32 for
    // tcp6; otherwise the row is refused.
    if (colon != address_size * 2) return false;
    for (size_t word = 0; word < address_size / 4; ++word) {
        // Each 8-digit word is stored in this machine's byte order, which gives back the bytes as
        // the kernel holds them. stoul throws on bad digits, and find_owner catches that.
        const uint32_t value = static_cast<uint32_t>(std::stoul(text.substr(word * 8, 8), nullptr, 16));
        std::memcpy(address + word * 4, &value, 4);
    }
    port = static_cast<uint16_t>(std::stoul(text.substr(colon + 1), nullptr, 16));
    return true;
}

// Looks for the socket whose local end is `peer` and remote end `self`.
std::optional<uid_t> find_owner(const char* table, size_t address_size, const sockaddr_in& peer,
                                const sockaddr_in& self) {
    std::ifstream in(table);
    std::string line;
    std::getline(in, line);  // column names
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer, retransmits;
        uid_t uid = 0;
        // The uid is the eighth field; rows that cannot be read that far are skipped.
        if (!(fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid)) continue;
        unsigned char local_address[16], remote_address[16];
        uint16_t local_port = 0, remote_port = 0;
        try {
            if (!parse_endpoint(local, local_address, address_size, local_port) ||
                !parse_endpoint(remote, remote_address, address_size, remote_port))
                continue;
        } catch (const std::exception&) {
            continue;
        }
        // The table's ports are host-order numbers, so the sockaddr ports are converted with ntohs
        // before they are compared.
        if (local_port != ntohs(peer.sin_port) || remote_port != ntohs(self.sin_port)) continue;
        // IPv4 addresses stand as themselves in tcp, as ::ffff:a.b.c.d in tcp6.
        const size_t v4_at = address_size - 4;
        if (address_size == 16) {
            static const unsigned char mapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
            // In tcp6, only IPv4-mapped rows can belong to an IPv4 connection.
            if (std::memcmp(local_address, mapped, 12) != 0 || std::memcmp(remote_address, mapped, 12) != 0) continue;
        }
        if (std::memcmp(local_address + v4_at, &peer.sin_addr, 4) == 0 &&
            std::memcmp(remote_address + v4_at, &self.sin_addr, 4) == 0)
            return uid;
    }
    return std::nullopt;
}

}  // namespace

std::optional<uid_t> loopback_peer_uid(int connection) {
    sockaddr_in peer{}, self{};
    socklen_t peer_size = sizeof peer, self_size = sizeof self;
    // An IPv6 peer, or a failed lookup of either end, gives nullopt.
    if (::getpeername(connection, reinterpret_cast<sockaddr*>(&peer), &peer_size) != 0 ||
        ::getsockname(connection, reinterpret_cast<sockaddr*>(&self), &self_size) != 0 || peer.sin_family != AF_INET)
        return std::nullopt;
    if (auto uid = find_owner("/proc/net/tcp", 4, peer, self)) return uid;
    return find_owner("/proc/net/tcp6", 16, peer, self);
}

}  // namespace tripdesk::html
