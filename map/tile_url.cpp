/*
 * Expands tile templates placeholder by placeholder, and decides which templates the maps may ask.
 * A usable template is either https or has a loopback host. The host is cut from the URL by
 * dropping the scheme, path, user part and port, keeping IPv6 brackets.
 */
#include "map/tile_url.h"

#include "common/ascii_case.h"
#include "common/percent_encoding.h"
#include "settings/map_tiles.h"

namespace tripdesk::map {

namespace {

std::string_view host_of(std::string_view url) {
    const size_t start = url.find("://") + 3;
    std::string_view rest = url.substr(start);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
    if (rest.starts_with('[')) return rest.substr(0, rest.find(']') + 1);
    return rest.substr(0, rest.find(':'));
}

bool loopback_host(std::string_view host) {
    // Only digits and dots may follow "127.", so a name such as "127.example" is not taken for
    // loopback.
    const bool dotted_numbers = host.find_first_not_of("0123456789.") == std::string_view::npos;
    return equal_ignoring_case(host, "localhost") || host == "[::1]" || (host.starts_with("127.") && dotted_numbers);
}

}  // namespace

std::string tile_url(std::string_view url_template, const TileKey& key, std::string_view service_key) {
    std::string url;
    for (size_t i = 0; i < url_template.size(); ++i) {
        // A '{' with no later '}' is copied as a plain character; an unknown name such as {foo} is
        // copied with its braces, while {r} is dropped.
        const size_t close = url_template[i] == '{' ? url_template.find('}', i) : std::string_view::npos;
        if (close == std::string_view::npos) {
            url += url_template[i];
            continue;
        }
        const std::string_view name = url_template.substr(i + 1, close - i - 1);
        if (name == "z") url += std::to_string(key.z);
        else if (name == "x") url += std::to_string(key.x);
        else if (name == "y") url += std::to_string(key.y);
        else if (name == "s") url += "abc"[(key.x + key.y) % 3];
        else if (name == "key") url += percent_encoded(service_key);
        else if (name != "r") url += url_template.substr(i, close - i + 1);
        i = close;
    }
    return url;
}

bool is_usable_tile_template(std::string_view url_template) {
    if (!app::is_tile_template(url_template)) return false;
    if (starts_with_ignoring_case(url_template, "https://")) return true;
    return loopback_host(host_of(url_template));
}

}  // namespace tripdesk::map
