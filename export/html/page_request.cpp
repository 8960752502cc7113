/*
 * Checks the head of an HTTP request and routes it to a file name. The request line must have
 * exactly three parts and version 1.0 or 1.1, and the method must be GET or HEAD. The single Host
 * header must equal the expected host, ignoring case. The path must be /TOKEN/NAME, with a
 * percent-decoded name that stays inside the folder. content_type and status_text supply the
 * values for the reply's header.
 */
#include "export/html/page_request.h"

#include <vector>

#include "common/ascii_case.h"
#include "common/trimmed.h"

namespace tripdesk::html {

namespace {

// Returns -1 for anything that is not a hex digit of either case.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
}

std::vector<std::string_view> lines_of(std::string_view head) {
    std::vector<std::string_view> lines;
    while (!head.empty()) {
        // A head ending in CRLF gives no trailing empty line, and a head without any CRLF comes
        // back as one line.
        const size_t end = head.find("\r\n");
        lines.push_back(head.substr(0, end));
        if (end == std::string_view::npos) break;
        head.remove_prefix(end + 2);
    }
    return lines;
}

// The value of the one Host header; nullopt when there is none or more than one.
std::optional<std::string_view> host_of(const std::vector<std::string_view>& lines) {
    std::optional<std::string_view> host;
    // Index 0 is the request line, so the header search starts at 1.
    for (size_t i = 1; i < lines.size(); ++i) {
        const size_t colon = lines[i].find(':');
        if (colon == std::string_view::npos || !equal_ignoring_case(lines[i].substr(0, colon), "host")) continue;
        if (host) return std::nullopt;
        host = trimmed(lines[i].substr(colon + 1));
    }
    return host;
}

}  // namespace

std::optional<std::string> percent_decoded(std::string_view segment) {
    std::string out;
    for (size_t i = 0; i < segment.size(); ++i) {
        if (segment[i] != '%') {
            out += segment[i];
            continue;
        }
        // A '%' needs two more characters, so "%4" at the end of the segment is refused.
        if (i + 2 >= segment.size()) return std::nullopt;
        const int high = hex_value(segment[i + 1]);
        const int low = hex_value(segment[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        // "%41" gives 4*16+1 = 65, which is 'A'; a decoded '/' or control byte passes here and is
        // refused later by is_servable_name.
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

bool is_servable_name(std::string_view name) {
    // A leading dot refuses ".", ".." and hidden names alike.
    if (name.empty() || name[0] == '.') return false;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || c == '/' || c == '\\') return false;
    }
    return true;
}

PageRoute route_request(std::string_view head, std::string_view token, std::string_view host) {
    PageRoute route;
    const std::vector<std::string_view> lines = lines_of(head);
    if (lines.empty()) return route;

    // METHOD SP TARGET SP HTTP/1.x
    const std::string_view line = lines[0];
    const size_t sp1 = line.find(' ');
    const size_t sp2 = sp1 == std::string_view::npos ? sp1 : line.find(' ', sp1 + 1);
    // A third space, as in a doubled blank, refuses the whole line.
    if (sp2 == std::string_view::npos || line.find(' ', sp2 + 1) != std::string_view::npos) return route;
    const std::string_view method = line.substr(0, sp1);
    std::string_view target = line.substr(sp1 + 1, sp2 - sp1 - 1);
    const std::string_view version = line.substr(sp2 + 1);
    if (version != "HTTP/1.1" && version != "HTTP/1.0") return route;
    if (target.empty() || target[0] != '/') return route;

    // The method is judged only after the line's shape, version and target pass, so a malformed
    // line never gets 405.
    if (method != "GET" && method != "HEAD") {
        route.status = 405;
        return route;
    }
    route.head = method == "HEAD";
    const std::optional<std::string_view> sent_host = host_of(lines);
    // A missing or repeated Host header also gets 403.
    if (!sent_host || !equal_ignoring_case(*sent_host, host)) {
        route.status = 403;
        return route;
    }

    // "/" TOKEN "/" NAME, the query left aside. Segments are split before
    // they are decoded, so an encoded "/" stays inside its segment (and is
    // then refused as part of a name).
    target = target.substr(0, target.find_first_of("?#"));
    target.remove_prefix(1);
    const size_t slash = target.find('/');
    // From here on, every refusal is 404 except an undecodable escape, which gets 400.
    route.status = 404;
    // After the query is cut and the leading slash removed, "/TOKEN/a.html?x=1" becomes
    // "TOKEN/a.html"; a wrong token or no second slash gives 404.
    if (slash == std::string_view::npos || target.substr(0, slash) != token) return route;
    const std::string_view raw_name = target.substr(slash + 1);
    // The name may hold no further raw slash, so no subfolder is ever reached.
    if (raw_name.find('/') != std::string_view::npos) return route;
    const std::optional<std::string> name = percent_decoded(raw_name);
    if (!name) {
        route.status = 400;
        return route;
    }
    if (!is_servable_name(*name)) return route;
    route.status = 200;
    route.file_name = *name;
    return route;
}

const char* content_type(std::string_view file_name) {
    const size_t dot = file_name.rfind('.');
    // A name without a dot has an empty extension and gets the default type; "map.HTML" matches
    // html because case is ignored.
    const std::string_view ext = dot == std::string_view::npos ? std::string_view() : file_name.substr(dot + 1);
    struct Type {
        const char* ext;
        const char* type;
    };
    static constexpr Type kTypes[] = {
        {"html", "text/html; charset=utf-8"}, {"htm", "text/html; charset=utf-8"},
        {"css", "text/css; charset=utf-8"},   {"js", "text/javascript; charset=utf-8"},
        {"json", "application/json"},         {"csv", "text/csv; charset=utf-8"},
        {"txt", "text/plain; charset=utf-8"}, {"png", "image/png"},
        {"jpg", "image/jpeg"},                {"jpeg", "image/jpeg"},
        {"gif", "image/gif"},                 {"svg", "image/svg+xml"},
    };
    for (const Type& t : kTypes)
        if (equal_ignoring_case(ext, t.ext)) return t.type;
    // Extensions not listed, such as "gz" from "x.tar.gz", are sent as plain bytes.
    return "application/octet-stream";
}

const char* status_text(int status) {
    switch (status) {
        case 200: return "200 OK";
        case 400: return "400 Bad Request";
        case 403: return "403 Forbidden";
        case 404: return "404 Not Found";
        case 405: return "405 Method Not Allowed";
        case 431: return "431 Request Header Fields Too Large";
        // Any status not listed here is reported as 500.
        default: return "500 Internal Server Error";
    }
}

}  // namespace tripdesk::html
