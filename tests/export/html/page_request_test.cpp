// What the page server answers, request by request: only GET and HEAD, only
// its own Host, only names directly inside the folder under its token, and
// no way out of the folder through dots, encoded separators or escapes.
#include "export/html/page_request.h"

#include <gtest/gtest.h>

using namespace tripdesk::html;

namespace {

// Every served name must sit directly under this first path segment, which is compared as written.
constexpr const char* kToken = "0f1e2d3c";
// This is the only Host value accepted; route_request gets it together with the token.
constexpr const char* kHost = "127.0.0.1:8080";

// Joins the request line and headers with CRLF, without the final blank line. An empty host leaves
// the Host header out, which must be refused with 403.
std::string request(const std::string& line, const std::string& host = kHost) {
    return line + "\r\nUser-Agent: test\r\n" + (host.empty() ? std::string() : "Host: " + host + "\r\n") +
           "Accept: */*";
}

// One request head, the status route_request must return, and the decoded file name, which is
// empty whenever the request is refused.
struct Case {
    std::string head;
    int status;
    std::string file_name;
};

}  // namespace

// Query strings are cut off and percent escapes are decoded once. The Host header name matches in
// any letter case, and spaces around its value are ignored.
TEST(PageRequest, ServesNamesDirectlyInsideTheFolder) {
    const std::vector<Case> cases = {
        {request("GET /0f1e2d3c/BA-123AB_150309.html HTTP/1.1"), 200, "BA-123AB_150309.html"},
        {request("GET /0f1e2d3c/BA-123AB_150309.html?v=2 HTTP/1.0"), 200, "BA-123AB_150309.html"},
        {request("GET /0f1e2d3c/BA%201_150309.html HTTP/1.1"), 200, "BA 1_150309.html"},
        {request("GET /0f1e2d3c/%C5%BDilina.html HTTP/1.1"), 200, "\xC5\xBDilina.html"},
        {"GET /0f1e2d3c/a.html HTTP/1.1\r\nhOsT:   127.0.0.1:8080  ", 200, "a.html"},
        // Decoded once: "%252e%252e" names a file called "%2e%2e".
        {request("GET /0f1e2d3c/%252e%252e HTTP/1.1"), 200, "%2e%2e"},
    };
    for (const Case& c : cases) {
        const PageRoute route = route_request(c.head, kToken, kHost);
        EXPECT_EQ(route.status, c.status) << c.head;
        EXPECT_EQ(route.file_name, c.file_name) << c.head;
        // Every served case is a GET, so the head flag stays false.
        EXPECT_FALSE(route.head) << c.head;
    }
    // HEAD is routed like GET but sets head.
    const PageRoute head = route_request(request("HEAD /0f1e2d3c/a.html HTTP/1.1"), kToken, kHost);
    EXPECT_EQ(head.status, 200);
    EXPECT_TRUE(head.head);
}

// CONNECT gets 400, not 405, since its target is no path. An escaped token segment such as %30 is
// not decoded into the token and gives 404. Bad escapes, absolute URIs, a missing or different
// HTTP version and a double space give 400. A missing, different or second Host gives 403, even
// localhost or another port.
TEST(PageRequest, RefusesEverythingElse) {
    const std::vector<Case> cases = {
        // Methods that would change something, or tunnel.
        {request("POST /0f1e2d3c/a.html HTTP/1.1"), 405, ""},
        {request("PUT /0f1e2d3c/a.html HTTP/1.1"), 405, ""},
        {request("DELETE /0f1e2d3c/a.html HTTP/1.1"), 405, ""},
        {request("OPTIONS /0f1e2d3c/a.html HTTP/1.1"), 405, ""},
        {request("CONNECT 127.0.0.1:22 HTTP/1.1"), 400, ""},
        // Without the token, or outside it.
        {request("GET /a.html HTTP/1.1"), 404, ""},
        {request("GET /0f1e2d3d/a.html HTTP/1.1"), 404, ""},
        {request("GET /0f1e2d3c HTTP/1.1"), 404, ""},
        {request("GET /0f1e2d3c/ HTTP/1.1"), 404, ""},
        {request("GET //0f1e2d3c/a.html HTTP/1.1"), 404, ""},
        {request("GET /%30f1e2d3c/a.html HTTP/1.1"), 404, ""},
        // Out of the folder, plain or encoded, and into subfolders.
        {request("GET /0f1e2d3c/../secret.txt HTTP/1.1"), 404, ""},
        {request("GET /0f1e2d3c/.. HTTP/1.1"), 404, ""},
        {request("GET /0f1e2d3c/. HTTP/1.1"), 404, ""},
        {request("GET /0f1e2d3c/%2e%2e HTTP/1.1"), 404, ""},
        {request("GET /0f1e2d3c/%2E%2E%2Fsecret.txt HTTP/1.1"), 404, ""},
        {request("GET /0f1e2d3c/sub%2Finner.html HTTP/1.1"), 404, ""},
        {request("GET /0f1e2d3c/sub/inner.html HTTP/1.1"), 404, ""},
        {request("GET /0f1e2d3c//etc/passwd HTTP/1.1"), 404, ""},
        {request("GET /0f1e2d3c/..%5Csecret.txt HTTP/1.1"), 404, ""},
        {request("GET /0f1e2d3c/.hidden HTTP/1.1"), 404, ""},
        {request("GET /0f1e2d3c/.a.html.tmp HTTP/1.1"), 404, ""},
        {request("GET /0f1e2d3c/a.html%00.png HTTP/1.1"), 404, ""},
        {request("GET /0f1e2d3c/a%0d%0aSet-Cookie:x HTTP/1.1"), 404, ""},
        // Broken escapes and request lines.
        {request("GET /0f1e2d3c/a%zz HTTP/1.1"), 400, ""},
        {request("GET /0f1e2d3c/a%2 HTTP/1.1"), 400, ""},
        {request("GET /0f1e2d3c/a% HTTP/1.1"), 400, ""},
        {request("GET http://127.0.0.1:8080/0f1e2d3c/a.html HTTP/1.1"), 400, ""},
        {request("GET /0f1e2d3c/a.html"), 400, ""},
        {request("GET /0f1e2d3c/a.html HTTP/2.0"), 400, ""},
        {request("GET  /0f1e2d3c/a.html HTTP/1.1"), 400, ""},
        {"", 400, ""},
        // Another Host: a site whose name was made to resolve to 127.0.0.1.
        {request("GET /0f1e2d3c/a.html HTTP/1.1", ""), 403, ""},
        {request("GET /0f1e2d3c/a.html HTTP/1.1", "evil.example:8080"), 403, ""},
        {request("GET /0f1e2d3c/a.html HTTP/1.1", "localhost:8080"), 403, ""},
        {request("GET /0f1e2d3c/a.html HTTP/1.1", "127.0.0.1:8081"), 403, ""},
        {request("GET /0f1e2d3c/a.html HTTP/1.1") + "\r\nHost: evil.example", 403, ""},
    };
    for (const Case& c : cases) {
        const PageRoute route = route_request(c.head, kToken, kHost);
        EXPECT_EQ(route.status, c.status) << c.head;
        // A refused route never carries a file name.
        EXPECT_EQ(route.file_name, "") << c.head;
    }
}

// The type follows the last extension in any letter case. A name without an extension, or whose
// last extension is unknown, such as .bak, gets application/octet-stream.
TEST(PageRequest, ContentTypes) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"BA_150309.html", "text/html; charset=utf-8"}, {"A.HTM", "text/html; charset=utf-8"},
        {"stops.csv", "text/csv; charset=utf-8"},       {"tile.png", "image/png"},
        {"leaflet.js", "text/javascript; charset=utf-8"}, {"README", "application/octet-stream"},
        {"page.html.bak", "application/octet-stream"},
    };
    for (const auto& [name, type] : cases) EXPECT_EQ(content_type(name), type) << name;
}
