#pragma once
// What the loopback page server answers to one request, decided from the
// request head alone: the server hands out the files of one folder, read
// only, under a secret first path segment, to GET and HEAD requests whose
// Host is the server's own address.
#include <optional>
#include <string>
#include <string_view>

namespace tripdesk::html {

struct PageRoute {
    int status = 400;       // 200: send file_name from the served folder
    std::string file_name;  // one decoded name directly inside the folder
    bool head = false;      // HEAD: the headers without the body
};

// head: the request line and header lines up to the blank line.
// token: the secret first path segment. host: "127.0.0.1:PORT", the only Host
// accepted (a page of another site whose name resolves to 127.0.0.1 sends
// its own name and gets nothing).
PageRoute route_request(std::string_view head, std::string_view token, std::string_view host);

// The %XX escapes of one path segment decoded; nullopt for a malformed escape.
std::optional<std::string> percent_decoded(std::string_view segment);

// A name the server hands out: not empty, not hidden (so neither "." nor
// ".."), no '/', '\\' or control character.
bool is_servable_name(std::string_view name);

// The Content-Type of a file by its extension.
const char* content_type(std::string_view file_name);

// "404 Not Found" and the like.
const char* status_text(int status);

}  // namespace tripdesk::html
