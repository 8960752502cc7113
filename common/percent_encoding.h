#pragma once
// Percent-encoding for URLs: query values and path segments that come from
// settings or data (keys, vehicle labels) must not change the URL around them.
#include <string>
#include <string_view>

namespace tripdesk {

// Every byte but the unreserved characters of RFC 3986 (letters, digits,
// "-", ".", "_", "~") as %XX.
std::string percent_encoded(std::string_view text);

}  // namespace tripdesk
