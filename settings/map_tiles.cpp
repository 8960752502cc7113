/*
 * Judges the base-map setting in three ways: whether it is the no-tiles word, whether it is a
 * well-formed tile URL template, and which template the pages use. The template check is a single
 * pass that rejects the text on the first bad character or placeholder.
 */
#include "settings/map_tiles.h"

#include "common/ascii_case.h"
#include "common/trimmed.h"

namespace tripdesk::app {

bool is_no_map_tiles(std::string_view setting) {
    return equal_ignoring_case(trimmed(setting), kNoMapTiles);
}

bool is_tile_template(std::string_view text) {
    const size_t scheme = starts_with_ignoring_case(text, "https://") ? 8
                          : starts_with_ignoring_case(text, "http://") ? 7
                                                                       : 0;
    if (scheme == 0 || scheme == text.size() || text[scheme] == '/') return false;
    bool z = false, x = false, y = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '<' || c == '>' || c == '\\' || c == '`') {
            return false;
        }
        if (c == '}') return false;  // a brace without its opening one
        if (c != '{') continue;
        // The search finds the nearest closing brace. For "{x}" at i=5, close is 7 and the name is
        // "x". A nested "{{x}}" yields the name "{x", which is refused.
        const size_t close = text.find('}', i);
        if (close == std::string_view::npos) return false;
        const std::string_view name = text.substr(i + 1, close - i - 1);
        if (name == "z") z = true;
        else if (name == "x") x = true;
        else if (name == "y") y = true;
        else if (name != "s" && name != "r" && name != "key") return false;
        // Jumping to the brace skips the placeholder's letters. The loop's ++i then moves past it,
        // so a later stray '}' is still caught.
        i = close;
    }
    // Repeated placeholders are accepted, but each of z, x and y must appear at least once.
    return z && x && y;
}

std::string effective_map_tiles(const std::string& setting) {
    return trimmed(setting).empty() ? std::string(kStandardMapTiles) : setting;
}

}  // namespace tripdesk::app
