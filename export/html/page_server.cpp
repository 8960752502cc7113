#include "export/html/page_server.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <list>
#include <mutex>
#include <thread>

#include "common/io_error.h"
#include "common/percent_encoding.h"
#include "export/html/page_request.h"

namespace tripdesk::html {

namespace {

constexpr size_t kMaxHead = 16 * 1024;
constexpr size_t kMaxConnections = 32;
constexpr int kSocketTimeoutS = 10;  // a client that sends nothing frees its thread after this

std::string random_token() {
    unsigned char bytes[16];
    size_t got = 0;
    while (got < sizeof bytes) {
        const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0 && errno != EINTR) throw_errno("getrandom");
        if (n > 0) got += static_cast<size_t>(n);
    }
    std::string token;
    for (const unsigned char b : bytes) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", b);
        token += hex;
    }
    return token;
}

bool send_all(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

void send_status(int fd, int status, bool head) {
    const std::string body = std::string(status_text(status)) + "\n";
    std::string reply = std::string("HTTP/1.1 ") + status_text(status) +
                        "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " + std::to_string(body.size()) +
                        "\r\nCache-Control: no-store\r\nConnection: close\r\n";
    if (status == 405) reply += "Allow: GET, HEAD\r\n";
    reply += "\r\n";
    if (!head) reply += body;
    send_all(fd, reply.data(), reply.size());
}

// Opens a regular file directly inside the folder without following a
// symbolic link; -1 for anything else. O_NONBLOCK keeps a FIFO from
// blocking the open.
int open_regular_file(const std::string& folder, const std::string& name, struct stat& st) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return -1;
    const int fd = ::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    ::close(dir);
    if (fd < 0) return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void send_file(int client, int file, const struct stat& st, const std::string& name, bool head) {
    const std::string reply = std::string("HTTP/1.1 200 OK\r\nContent-Type: ") + content_type(name) +
                              "\r\nContent-Length: " + std::to_string(st.st_size) +
                              "\r\nCache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\n"
                              "Connection: close\r\n\r\n";
    if (!send_all(client, reply.data(), reply.size()) || head) return;
    char buf[64 * 1024];
    off_t offset = 0;
    while (offset < st.st_size) {
        const ssize_t n = ::pread(file, buf, sizeof buf, offset);
        if (n < 0 && errno == EINTR) continue;
        // A file cut short while it is sent ends the connection early; the
        // browser sees the short length and reloads.
        if (n <= 0 || !send_all(client, buf, static_cast<size_t>(n))) return;
        offset += n;
    }
}

// Reads up to the blank line that ends the request head; false when the
// client hangs up, stalls or sends more than kMaxHead.
bool read_head(int fd, std::string& head, bool& too_large) {
    char buf[4096];
    while (head.find("\r\n\r\n") == std::string::npos) {
        if (head.size() > kMaxHead) {
            too_large = true;
            return false;
        }
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        head.append(buf, static_cast<size_t>(n));
    }
    head.resize(head.find("\r\n\r\n"));
    return true;
}

}  // namespace

struct PageServer::State {
    int listen_fd = -1;
    int wake[2] = {-1, -1};
    int port = 0;
    std::string token = random_token();
    std::string host;

    std::mutex mutex;
    std::string folder;  // guarded by mutex
    struct Connection {
        int fd;
        std::atomic<bool> done{false};
        std::thread thread;
    };
    std::list<Connection> connections;  // touched by the accepting thread, then by the destructor
    std::thread acceptor;

    void serve(Connection& c) {
        std::string head;
        bool too_large = false;
        if (read_head(c.fd, head, too_large)) {
            answer(c.fd, head);
        } else if (too_large) {
            send_status(c.fd, 431, false);
            // Read what the client still sends, so closing does not reset
            // the connection before the client has read the reply.
            ::shutdown(c.fd, SHUT_WR);
            char buf[4096];
            while (::recv(c.fd, buf, sizeof buf, 0) > 0) {
            }
        }
        ::shutdown(c.fd, SHUT_RDWR);
        c.done = true;
    }

    void answer(int fd, const std::string& head) {
        const PageRoute route = route_request(head, token, host);
        if (route.status != 200) return send_status(fd, route.status, route.head);
        std::string served;
        {
            std::lock_guard lock(mutex);
            served = folder;
        }
        struct stat st {};
        const int file = served.empty() ? -1 : open_regular_file(served, route.file_name, st);
        if (file < 0) return send_status(fd, 404, route.head);
        send_file(fd, file, st, route.file_name, route.head);
        ::close(file);
    }

    void reap_finished() {
        for (auto it = connections.begin(); it != connections.end();) {
            if (!it->done) {
                ++it;
                continue;
            }
            it->thread.join();
            ::close(it->fd);
            it = connections.erase(it);
        }
    }

    void accept_loop() {
        for (;;) {
            pollfd fds[2] = {{listen_fd, POLLIN, 0}, {wake[0], POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0) {
                if (errno == EINTR) continue;
                return;
            }
            if (fds[1].revents) return;
            const int client = ::accept4(listen_fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            reap_finished();
            if (connections.size() >= kMaxConnections) {
                ::close(client);
                continue;
            }
            const timeval timeout{kSocketTimeoutS, 0};
            ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
            ::setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
            Connection& c = connections.emplace_back();
            c.fd = client;
            c.thread = std::thread([this, &c] { serve(c); });
        }
    }

    ~State() {
        if (acceptor.joinable()) {
            const char byte = 0;
            while (::write(wake[1], &byte, 1) < 0 && errno == EINTR) {
            }
            acceptor.join();
        }
        for (Connection& c : connections) {
            ::shutdown(c.fd, SHUT_RDWR);  // wakes a thread that waits for its client
            c.thread.join();
            ::close(c.fd);
        }
        for (const int fd : {listen_fd, wake[0], wake[1]})
            if (fd >= 0) ::close(fd);
    }
};

PageServer::PageServer() : state_(std::make_unique<State>()) {
    State& s = *state_;
    if (::pipe2(s.wake, O_CLOEXEC) != 0) throw_errno("pipe");
    s.listen_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s.listen_fd < 0) throw_errno("socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(s.listen_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) throw_errno("bind 127.0.0.1");
    if (::listen(s.listen_fd, 16) != 0) throw_errno("listen");
    if (::getsockname(s.listen_fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) throw_errno("getsockname");
    s.port = ntohs(addr.sin_port);
    s.host = "127.0.0.1:" + std::to_string(s.port);
    s.acceptor = std::thread([&s] { s.accept_loop(); });
}

PageServer::~PageServer() = default;

int PageServer::port() const { return state_->port; }

std::string PageServer::page_url(const std::string& page_path) {
    const std::filesystem::path path(page_path);
    {
        std::lock_guard lock(state_->mutex);
        state_->folder = path.parent_path().empty() ? "." : path.parent_path().string();
    }
    return "http://" + state_->host + "/" + state_->token + "/" + percent_encoded(path.filename().string());
}

}  // namespace tripdesk::html
