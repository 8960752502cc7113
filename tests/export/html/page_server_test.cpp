// The page server on a real socket and a real folder: it hands out the
// folder's regular files and nothing reachable through a link, a subfolder or
// a special file, follows the folder of the last page it was given, and a
// client that connects and says nothing holds up no one.
#include "export/html/page_server.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using tripdesk::html::PageServer;

namespace {

void write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

int connect_to(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    return fd;
}

// Sends the request and reads the reply until the server closes.
std::string exchange(int port, const std::string& request) {
    const int fd = connect_to(port);
    EXPECT_EQ(::send(fd, request.data(), request.size(), MSG_NOSIGNAL), static_cast<ssize_t>(request.size()));
    ::shutdown(fd, SHUT_WR);
    std::string reply;
    char buf[4096];
    ssize_t n;
    while ((n = ::recv(fd, buf, sizeof buf, 0)) > 0) reply.append(buf, static_cast<size_t>(n));
    ::close(fd);
    return reply;
}

std::string body_of(const std::string& reply) {
    const size_t end = reply.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : reply.substr(end + 4);
}

class PageServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("tripdesk_page_server_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        pages_ = root_ / "pages";
        fs::create_directories(pages_ / "sub");
        fs::create_directories(root_ / "secret");
        write(pages_ / "BA 1_150309.html", "<p>page</p>");
        write(pages_ / "sub" / "inner.html", "inner");
        write(root_ / "secret" / "secret.txt", "SECRET");
        fs::create_symlink(root_ / "secret" / "secret.txt", pages_ / "link.html");
        fs::create_directory_symlink(root_ / "secret", pages_ / "dirlink");
        fs::create_directory(pages_ / "folder.html");
        ASSERT_EQ(::mkfifo((pages_ / "pipe.html").c_str(), 0600), 0);
    }
    void TearDown() override { fs::remove_all(root_); }

    // "GET /TOKEN/name" for the server's token, taken from a page address.
    std::string get(const std::string& url, const std::string& name, const std::string& method = "GET") {
        const size_t path = url.find('/', std::string("http://").size());
        const std::string token_path = url.substr(path, url.rfind('/') + 1 - path);
        const std::string host = url.substr(7, path - 7);
        return exchange(server_.port(), method + " " + token_path + name + " HTTP/1.1\r\nHost: " + host + "\r\n\r\n");
    }

    struct OpenSocket {
        int fd = -1;
        ~OpenSocket() {
            if (fd >= 0) ::close(fd);
        }
    };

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
    EXPECT_EQ(body_of(reply), "<p>page</p>");

    const std::string head = get(url, "BA%201_150309.html", "HEAD");
    EXPECT_EQ(head.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << head;
    EXPECT_NE(head.find("Content-Length: 11\r\n"), std::string::npos);
    EXPECT_EQ(body_of(head), "");

    const std::string post = get(url, "BA%201_150309.html", "POST");
    EXPECT_EQ(post.rfind("HTTP/1.1 405 Method Not Allowed\r\n", 0), 0u) << post;
    EXPECT_NE(post.find("Allow: GET, HEAD\r\n"), std::string::npos);
}

TEST_F(PageServerTest, NothingBesideTheFolderFiles) {
    const std::string url = server_.page_url((pages_ / "BA 1_150309.html").string());
    for (const char* name : {"link.html", "dirlink%2Fsecret.txt", "sub%2Finner.html", "folder.html", "pipe.html",
                             "missing.html", "..%2Fsecret%2Fsecret.txt", "%2e%2e"}) {
        const std::string reply = get(url, name);
        EXPECT_EQ(reply.rfind("HTTP/1.1 404 Not Found\r\n", 0), 0u) << name << ": " << reply;
        EXPECT_EQ(reply.find("SECRET"), std::string::npos) << name;
        EXPECT_EQ(reply.find("inner"), std::string::npos) << name;
    }
    // A head too long to be a browser's is refused.
    const std::string flood = exchange(server_.port(), "GET /x HTTP/1.1\r\nX: " + std::string(40000, 'a'));
    EXPECT_EQ(flood.rfind("HTTP/1.1 431 ", 0), 0u) << flood.substr(0, 60);
}

TEST_F(PageServerTest, FollowsTheFolderOfTheLastPage) {
    const std::string first = server_.page_url((pages_ / "BA 1_150309.html").string());
    const std::string second = server_.page_url((root_ / "secret" / "secret.txt").string());
    EXPECT_EQ(first.substr(0, first.rfind('/')), second.substr(0, second.rfind('/')));
    EXPECT_EQ(body_of(get(second, "secret.txt")), "SECRET");
    EXPECT_EQ(get(second, "BA%201_150309.html").rfind("HTTP/1.1 404", 0), 0u);
}

TEST_F(PageServerTest, AQuietClientHoldsUpNoOne) {
    const std::string url = server_.page_url((pages_ / "BA 1_150309.html").string());
    // Browsers open connections ahead of their requests; the server must not
    // wait for them to speak before it answers the next one. The idle
    // connection is still open when the server stops at the end of the test.
    idle_.fd = connect_to(server_.port());
    EXPECT_EQ(body_of(get(url, "BA%201_150309.html")), "<p>page</p>");
    const int half = connect_to(server_.port());
    ASSERT_EQ(::send(half, "GET /", 5, MSG_NOSIGNAL), 5);
    EXPECT_EQ(body_of(get(url, "BA%201_150309.html")), "<p>page</p>");
    ::close(half);
}
