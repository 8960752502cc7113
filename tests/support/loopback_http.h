#pragma once
// Plain HTTP over loopback sockets for the tests of the program's page
// server: raw requests (including ones no browser sends) and the replies.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace tripdesk::testing {

// A connected socket to 127.0.0.1:port, or -1 when nothing listens there.
inline int connect_loopback(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Sends the request, ends the sending side and reads the reply until the
// server closes; empty when nothing listens.
inline std::string http_exchange(int port, const std::string& request) {
    const int fd = connect_loopback(port);
    if (fd < 0) return {};
    for (size_t sent = 0; sent < request.size();) {
        const ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
    }
    ::shutdown(fd, SHUT_WR);
    std::string reply;
    char buf[4096];
    ssize_t n;
    while ((n = ::recv(fd, buf, sizeof buf, 0)) > 0) reply.append(buf, static_cast<size_t>(n));
    ::close(fd);
    return reply;
}

// A request for an "http://127.0.0.1:PORT/PATH" address, as a browser
// sends it (Host with the port).
inline std::string http_request(const std::string& url, const std::string& method = "GET") {
    const size_t host_at = url.find("://") + 3;
    const size_t path_at = url.find('/', host_at);
    const std::string host = url.substr(host_at, path_at - host_at);
    const int port = std::stoi(host.substr(host.rfind(':') + 1));
    return http_exchange(port, method + " " + url.substr(path_at) + " HTTP/1.1\r\nHost: " + host + "\r\n\r\n");
}

inline std::string http_body(const std::string& reply) {
    const size_t end = reply.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : reply.substr(end + 4);
}

}  // namespace tripdesk::testing
