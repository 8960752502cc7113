/*
 * Converts between time_t and HTTP date text. Parsing is left to libcurl's curl_getdate.
 * Formatting builds the fixed form in UTC from gmtime_r, with its own English day and month names.
 */
#include "net/http_date.h"

#include <curl/curl.h>

#include <cstdio>

namespace tripdesk::net {

std::optional<std::time_t> parse_http_date(const std::string& text) {
    const std::time_t t = curl_getdate(text.c_str(), nullptr);
    // -1 is curl_getdate's failure value.
    if (t == -1) return std::nullopt;
    return t;
}

std::string http_date(std::time_t time) {
    std::tm tm{};
    gmtime_r(&time, &tm);
    // The English names whatever the locale says.
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[64];
    // Example: time 0 gives "Thu, 01 Jan 1970 00:00:00 GMT".
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[tm.tm_wday], tm.tm_mday,
                  kMonths[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return text;
}

}  // namespace tripdesk::net
