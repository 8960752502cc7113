// The page server on a real socket and a real folder: it hands out the last
// page it was given under an address of its own and nothing else (no other
// file of the folder, nothing reachable through a link, a subfolder or a
// special file), and a client that connects and says nothing holds up no one.
#include "export/html/page_server.h"

#include "support/files.h"
#include "support/loopback_http.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using tripdesk::html::PageServer;
using namespace tripdesk::testing;

namespace {

using tripdesk::testing::write_file;

class PageServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = folder_.path();
        pages_ = root_ / "pages";
        fs::create_directories(pages_ / "sub");
        fs::create_directories(root_ / "secret");
        write_file(pages_ / "BA 1_150309.html", "<p>page</p>");
        write_file(pages_ / "BA 1_150310.html", "<p>next day</p>");
        write_file(pages_ / "BA 1_150309_stops.csv", "Bratislava;Hlavná 1");
        write_file(pages_ / "sub" / "inner.html", "inner");
        write_file(root_ / "secret" / "secret.txt", "SECRET");
        fs::create_symlink(root_ / "secret" / "secret.txt", pages_ / "link.html");
        fs::create_directory_symlink(root_ / "secret", pages_ / "dirlink");
        fs::create_directory(pages_ / "folder.html");
        ASSERT_EQ(::mkfifo((pages_ / "pipe.html").c_str(), 0600), 0);
    }

    // A request for another name beside the page of a page address.
    static std::string get(const std::string& url, const std::string& name, const std::string& method = "GET") {
        return http_request(url.substr(0, url.rfind('/') + 1) + name, method);
    }

    struct OpenSocket {
        int fd = -1;
        ~OpenSocket() {
            if (fd >= 0) ::close(fd);
        }
    };

    const tripdesk::testing::TempFolder folder_;
    fs::path root_, pages_;
    OpenSocket idle_;  // closed only after the server has stopped
    PageServer server_;
};

}  // namespace

TEST_F(PageServerTest, HandsOutThePagesOfTheFolder) {
    const std::string url = server_.page_url((pages_ / "BA 1_150309.html").string());
    EXPECT_EQ(url.rfind("http://127.0.0.1:" + std::to_string(server_.port()) + "/", 0), 0u) << url;
    EXPECT_EQ(url.substr(url.rfind('/')), "/BA%201_150309.html");

    const std::string reply = get(url, "BA%201_150309.html");
    EXPECT_EQ(reply.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << reply;
    EXPECT_NE(reply.find("Content-Type: text/html; charset=utf-8\r\n"), std::string::npos);
    EXPECT_NE(reply.find("Content-Length: 11\r\n"), std::string::npos);
    EXPECT_EQ(http_body(reply), "<p>page</p>");

    const std::string head = get(url, "BA%201_150309.html", "HEAD");
    EXPECT_EQ(head.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << head;
    EXPECT_NE(head.find("Content-Length: 11\r\n"), std::string::npos);
    EXPECT_EQ(http_body(head), "");

    const std::string post = get(url, "BA%201_150309.html", "POST");
    EXPECT_EQ(post.rfind("HTTP/1.1 405 Method Not Allowed\r\n", 0), 0u) << post;
    EXPECT_NE(post.find("Allow: GET, HEAD\r\n"), std::string::npos);
}

TEST_F(PageServerTest, NothingBesideTheFolderFiles) {
    const std::string url = server_.page_url((pages_ / "BA 1_150309.html").string());
    for (const char* name : {"link.html", "dirlink%2Fsecret.txt", "sub%2Finner.html", "folder.html", "pipe.html",
                             "missing.html", "..%2Fsecret%2Fsecret.txt", "%2e%2e", "BA%201_150309_stops.csv",
                             "BA%201_150310.html"}) {
        const std::string reply = get(url, name);
        EXPECT_EQ(reply.rfind("HTTP/1.1 404 Not Found\r\n", 0), 0u) << name << ": " << reply;
        EXPECT_EQ(reply.find("SECRET"), std::string::npos) << name;
        EXPECT_EQ(reply.find("inner"), std::string::npos) << name;
        EXPECT_EQ(reply.find("Hlavná"), std::string::npos) << name;
        EXPECT_EQ(reply.find("next day"), std::string::npos) << name;
    }
    // A head too long to be a browser's is refused.
    const std::string flood = http_exchange(server_.port(), "GET /x HTTP/1.1\r\nX: " + std::string(40000, 'a'));
    EXPECT_EQ(flood.rfind("HTTP/1.1 431 ", 0), 0u) << flood.substr(0, 60);
}

// Each opened page gets an address of its own; an address seen before (in a
// process list, a browser's history) opens nothing once the next page is out.
TEST_F(PageServerTest, EachPageHasAFreshAddressAndTheLastAloneIsServed) {
    const std::string first = server_.page_url((pages_ / "BA 1_150309.html").string());
    const std::string second = server_.page_url((pages_ / "BA 1_150310.html").string());
    const std::string third = server_.page_url((root_ / "secret" / "secret.txt").string());
    const auto token = [](const std::string& url) {
        const size_t end = url.rfind('/');
        return url.substr(url.rfind('/', end - 1) + 1, end - url.rfind('/', end - 1) - 1);
    };
    EXPECT_EQ(token(first).size(), 32u);
    EXPECT_NE(token(first), token(second));
    EXPECT_NE(token(second), token(third));
    EXPECT_EQ(http_body(http_request(third)), "SECRET");
    for (const std::string& old : {first, second}) {
        const std::string reply = http_request(old);
        EXPECT_EQ(reply.rfind("HTTP/1.1 404", 0), 0u) << old << ": " << reply;
        // Nor does the old address reach the page served now.
        EXPECT_EQ(get(old, "secret.txt").rfind("HTTP/1.1 404", 0), 0u) << old;
    }
    EXPECT_EQ(get(third, "BA%201_150309.html").rfind("HTTP/1.1 404", 0), 0u);
}

TEST_F(PageServerTest, AQuietClientHoldsUpNoOne) {
    const std::string url = server_.page_url((pages_ / "BA 1_150309.html").string());
    // Browsers open connections ahead of their requests; the server must not
    // wait for them to speak before it answers the next one. The idle
    // connection is still open when the server stops at the end of the test.
    idle_.fd = connect_loopback(server_.port());
    EXPECT_EQ(http_body(get(url, "BA%201_150309.html")), "<p>page</p>");
    const int half = connect_loopback(server_.port());
    ASSERT_EQ(::send(half, "GET /", 5, MSG_NOSIGNAL), 5);
    EXPECT_EQ(http_body(get(url, "BA%201_150309.html")), "<p>page</p>");
    ::close(half);
}

namespace {

// The owner's request, with the time it took.
struct TimedReply {
    std::string body;
    std::chrono::milliseconds took;
};

TimedReply timed_get(const std::string& url) {
    const auto start = std::chrono::steady_clock::now();
    std::string body = http_body(http_request(url));
    return {std::move(body), std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                                    start)};
}

// Forty connections of another user of the machine (the child runs as
// nobody) that ask for the big file and never read the reply; the child
// says on `ready` when all have asked, and lives until it is killed.
pid_t start_unread_requests(int port, const std::string& request, int ready) {
    const pid_t child = ::fork();
    if (child != 0) return child;
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(1);
    for (int i = 0; i < 40; ++i) {
        const int fd = connect_loopback(port);
        if (fd >= 0) ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    }
    const char byte = 1;
    if (::write(ready, &byte, 1) != 1) ::_exit(1);
    for (;;) ::pause();
}

}  // namespace

// Slow clients, forty at once, keep no page from the program's own user: its
// request is answered within a second. The kinds: connections that sent half
// a request head and then nothing (the program's own user or anyone else
// alike), and requests of another user that never read their big reply.
TEST_F(PageServerTest, SlowClientsStarveNoOne) {
    const std::string url = server_.page_url((pages_ / "BA 1_150309.html").string());
    write_file(pages_ / "big.bin", std::string(16 << 20, 'b'));
    {
        std::vector<OpenSocket> silent(40);
        for (OpenSocket& s : silent) {
            s.fd = connect_loopback(server_.port());
            ASSERT_GE(s.fd, 0);
            ASSERT_EQ(::send(s.fd, "GET /", 5, MSG_NOSIGNAL), 5);
        }
        const TimedReply reply = timed_get(url);
        EXPECT_EQ(reply.body, "<p>page</p>");
        EXPECT_LT(reply.took.count(), 1000);
    }
    if (::geteuid() != 0) GTEST_SKIP() << "another user's clients need root to start";
    const std::string big = url.substr(0, url.rfind('/') + 1) + "big.bin";
    const std::string request = "GET " + big.substr(big.find('/', 7)) + " HTTP/1.1\r\nHost: 127.0.0.1:" +
                                std::to_string(server_.port()) + "\r\n\r\n";
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = start_unread_requests(server_.port(), request, ready[1]);
    ASSERT_GT(child, 0);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    // Let the server start the replies it will start.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const TimedReply reply = timed_get(url);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(reply.body, "<p>page</p>");
    EXPECT_LT(reply.took.count(), 1000);
}

// A head must be complete within its deadline however often bytes arrive;
// a client that sends one byte every 300 ms is cut off long before it could
// finish (the old idle timeout restarted with every byte).
TEST_F(PageServerTest, AHeadTricklingInIsCutOffAtItsDeadline) {
    const int fd = connect_loopback(server_.port());
    ASSERT_GE(fd, 0);
    const auto start = std::chrono::steady_clock::now();
    bool closed = false;
    while (!closed && std::chrono::steady_clock::now() - start < std::chrono::seconds(15)) {
        if (::send(fd, "G", 1, MSG_NOSIGNAL) != 1) break;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 300) > 0) {
            char buf[256];
            closed = ::recv(fd, buf, sizeof buf, 0) <= 0;
        }
    }
    const auto took = std::chrono::steady_clock::now() - start;
    ::close(fd);
    EXPECT_TRUE(closed);
    EXPECT_LT(took, std::chrono::seconds(9));
}
