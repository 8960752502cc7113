#include "export/html/page_server.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

#include "common/io_error.h"
#include "common/percent_encoding.h"
#include "export/html/loopback_peer.h"
#include "export/html/page_request.h"

namespace tripdesk::html {

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kMaxHead = 16 * 1024;
// A request's head must be complete this long after the connection came;
// the whole request, the reply sent, this long after it.
constexpr auto kHeadDeadline = std::chrono::seconds(5);
constexpr auto kRequestDeadline = std::chrono::seconds(30);
// Connections still sending their head cost no thread; past this many the
// oldest of the same kind goes. Replies each have a thread.
constexpr size_t kMaxWaitingOwn = 64;
constexpr size_t kMaxWaitingOthers = 16;
constexpr size_t kMaxRepliesOwn = 16;
constexpr size_t kMaxRepliesOthers = 4;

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

int ms_until(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 60000));
}

// Sends everything before the deadline; false when the client is gone or
// too slow.
bool send_all(int fd, const char* data, size_t size, Clock::time_point deadline) {
    while (size > 0) {
        pollfd p{fd, POLLOUT, 0};
        const int ready = ::poll(&p, 1, ms_until(deadline));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

std::string status_reply(int status, bool head) {
    const std::string body = std::string(status_text(status)) + "\n";
    std::string reply = std::string("HTTP/1.1 ") + status_text(status) +
                        "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " + std::to_string(body.size()) +
                        "\r\nCache-Control: no-store\r\nConnection: close\r\n";
    if (status == 405) reply += "Allow: GET, HEAD\r\n";
    if (status == 503) reply += "Retry-After: 1\r\n";
    reply += "\r\n";
    if (!head) reply += body;
    return reply;
}

void send_status(int fd, int status, bool head, Clock::time_point deadline) {
    const std::string reply = status_reply(status, head);
    send_all(fd, reply.data(), reply.size(), deadline);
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

void send_file(int client, int file, const struct stat& st, const std::string& name, bool head,
               Clock::time_point deadline) {
    const std::string reply = std::string("HTTP/1.1 200 OK\r\nContent-Type: ") + content_type(name) +
                              "\r\nContent-Length: " + std::to_string(st.st_size) +
                              "\r\nCache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\n"
                              "Connection: close\r\n\r\n";
    if (!send_all(client, reply.data(), reply.size(), deadline) || head) return;
    char buf[64 * 1024];
    off_t offset = 0;
    while (offset < st.st_size) {
        const ssize_t n = ::pread(file, buf, sizeof buf, offset);
        if (n < 0 && errno == EINTR) continue;
        // A file cut short while it is sent ends the connection early; the
        // browser sees the short length and reloads.
        if (n <= 0 || !send_all(client, buf, static_cast<size_t>(n), deadline)) return;
        offset += n;
    }
}

// A connection whose request head is still arriving.
struct Waiting {
    int fd;
    bool own;  // opened by a program of the user the server runs for
    Clock::time_point since;
    std::string head;
};

}  // namespace

struct PageServer::State {
    int listen_fd = -1;
    int wake[2] = {-1, -1};
    int port = 0;
    std::string host;

    // The one page served now and its secret; guarded by mutex. Nothing is
    // served before the first page.
    std::mutex mutex;
    std::string token;
    std::string folder;
    std::string page;

    // Touched only by the accepting thread until it has stopped.
    std::deque<Waiting> waiting;
    struct Reply {
        int fd;
        bool own;
        std::atomic<bool> done{false};
        std::thread thread;
    };
    std::list<Reply> replies;
    std::thread acceptor;

    void answer(int fd, const std::string& head, Clock::time_point deadline) {
        std::string secret, served_folder, served_page;
        {
            std::lock_guard lock(mutex);
            secret = token;
            served_folder = folder;
            served_page = page;
        }
        const PageRoute route = route_request(head, secret, host);
        if (route.status != 200) return send_status(fd, route.status, route.head, deadline);
        struct stat st {};
        // Only the page itself: never another file of its folder (the stop
        // list's CSV, earlier pages, whatever else the user keeps there).
        const bool the_page = !secret.empty() && route.file_name == served_page;
        const int file = the_page ? open_regular_file(served_folder, route.file_name, st) : -1;
        if (file < 0) return send_status(fd, 404, route.head, deadline);
        send_file(fd, file, st, route.file_name, route.head, deadline);
        ::close(file);
    }

    void serve(Reply& r, std::string head, bool too_large, Clock::time_point deadline) {
        if (!too_large) {
            answer(r.fd, head, deadline);
        } else {
            send_status(r.fd, 431, false, deadline);
            // Read what the client still sends, so closing does not reset
            // the connection before the client has read the reply.
            ::shutdown(r.fd, SHUT_WR);
            char buf[4096];
            for (pollfd p{r.fd, POLLIN, 0}; ::poll(&p, 1, ms_until(deadline)) > 0;)
                if (::recv(r.fd, buf, sizeof buf, MSG_DONTWAIT) <= 0) break;
        }
        ::shutdown(r.fd, SHUT_RDWR);
        r.done = true;
    }

    void reap_finished() {
        for (auto it = replies.begin(); it != replies.end();) {
            if (!it->done) {
                ++it;
                continue;
            }
            it->thread.join();
            ::close(it->fd);
            it = replies.erase(it);
        }
    }

    size_t count_replies(bool own) const {
        size_t n = 0;
        for (const Reply& r : replies) n += r.own == own;
        return n;
    }

    // A complete head (or one too long) gets a thread of its own to send
    // the reply; when the client's user already holds all of theirs, the
    // answer is 503 at once.
    void start_reply(Waiting w, bool too_large) {
        reap_finished();
        const auto deadline = w.since + kRequestDeadline;
        if (count_replies(w.own) >= (w.own ? kMaxRepliesOwn : kMaxRepliesOthers)) {
            const std::string busy = status_reply(503, false);
            ::send(w.fd, busy.data(), busy.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            ::close(w.fd);
            return;
        }
        Reply& r = replies.emplace_back();
        r.fd = w.fd;
        r.own = w.own;
        r.thread = std::thread([this, &r, head = std::move(w.head), too_large, deadline]() mutable {
            serve(r, std::move(head), too_large, deadline);
        });
    }

    void accept_one() {
        const int client = ::accept4(listen_fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) return;
        // A connection whose user cannot be told counts as the program's own.
        const auto uid = loopback_peer_uid(client);
        const bool own = !uid || *uid == ::getuid();
        // The oldest connection of the same kind that has not yet said what
        // it wants makes room: a flood of silent connections never keeps a
        // new request out.
        size_t same = 0;
        for (const Waiting& w : waiting) same += w.own == own;
        if (same >= (own ? kMaxWaitingOwn : kMaxWaitingOthers)) {
            for (auto it = waiting.begin(); it != waiting.end(); ++it) {
                if (it->own != own) continue;
                ::close(it->fd);
                waiting.erase(it);
                break;
            }
        }
        waiting.push_back({client, own, Clock::now(), {}});
    }

    // Reads what a waiting connection sent; true when it is done waiting
    // (its reply started, or it hung up).
    bool read_some(Waiting& w) {
        char buf[4096];
        const ssize_t n = ::recv(w.fd, buf, sizeof buf, MSG_DONTWAIT);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) return false;
        if (n <= 0) {
            ::close(w.fd);
            return true;
        }
        w.head.append(buf, static_cast<size_t>(n));
        const size_t end = w.head.find("\r\n\r\n");
        if (end != std::string::npos) {
            w.head.resize(end);
            start_reply(std::move(w), false);
            return true;
        }
        if (w.head.size() > kMaxHead) {
            start_reply(std::move(w), true);
            return true;
        }
        return false;
    }

    void accept_loop() {
        std::vector<pollfd> fds;
        for (;;) {
            fds.assign({{listen_fd, POLLIN, 0}, {wake[0], POLLIN, 0}});
            auto next_deadline = Clock::now() + std::chrono::hours(1);
            for (const Waiting& w : waiting) {
                fds.push_back({w.fd, POLLIN, 0});
                next_deadline = std::min(next_deadline, w.since + kHeadDeadline);
            }
            // Replies that ended are cleaned up at least every second.
            const int timeout = std::min(ms_until(next_deadline), replies.empty() ? 60000 : 1000);
            if (::poll(fds.data(), fds.size(), timeout) < 0) {
                if (errno == EINTR) continue;
                return;
            }
            if (fds[1].revents) return;
            // Waiting connections first: their positions match fds[2...].
            std::deque<Waiting> still;
            const auto now = Clock::now();
            for (size_t i = 0; i < waiting.size(); ++i) {
                Waiting& w = waiting[i];
                if (fds[i + 2].revents && read_some(w)) continue;
                if (now >= w.since + kHeadDeadline) {
                    ::close(w.fd);
                    continue;
                }
                still.push_back(std::move(w));
            }
            waiting.swap(still);
            if (fds[0].revents) accept_one();
            reap_finished();
        }
    }

    ~State() {
        if (acceptor.joinable()) {
            const char byte = 0;
            while (::write(wake[1], &byte, 1) < 0 && errno == EINTR) {
            }
            acceptor.join();
        }
        for (const Waiting& w : waiting) ::close(w.fd);
        for (Reply& r : replies) {
            ::shutdown(r.fd, SHUT_RDWR);  // wakes a thread that waits for its client
            r.thread.join();
            ::close(r.fd);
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
    if (::listen(s.listen_fd, SOMAXCONN) != 0) throw_errno("listen");
    if (::getsockname(s.listen_fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) throw_errno("getsockname");
    s.port = ntohs(addr.sin_port);
    s.host = "127.0.0.1:" + std::to_string(s.port);
    s.acceptor = std::thread([&s] { s.accept_loop(); });
}

PageServer::~PageServer() = default;

int PageServer::port() const { return state_->port; }

std::string PageServer::page_url(const std::string& page_path) {
    const std::filesystem::path path(page_path);
    const std::string token = random_token();
    {
        std::lock_guard lock(state_->mutex);
        state_->token = token;
        state_->folder = path.parent_path().empty() ? "." : path.parent_path().string();
        state_->page = path.filename().string();
    }
    return "http://" + state_->host + "/" + token + "/" + percent_encoded(path.filename().string());
}

}  // namespace tripdesk::html
