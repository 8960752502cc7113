#pragma once
// Dates as HTTP headers carry them (Expires, Last-Modified).
#include <ctime>
#include <optional>
#include <string>

namespace tripdesk::net {

// "Sun, 06 Nov 1994 08:49:37 GMT" (and the older forms HTTP allows) as a
// time; none for a text that is no date.
std::optional<std::time_t> parse_http_date(const std::string& text);

// A time as an HTTP date, "Sun, 06 Nov 1994 08:49:37 GMT".
std::string http_date(std::time_t time);

}  // namespace tripdesk::net
