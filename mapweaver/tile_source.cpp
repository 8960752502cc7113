/*
 * Turns the converter's tile settings into a TileSource. tile_source rejects any template the
 * settings helpers don't accept, runs the attribution through safe_attribution, percent-encodes
 * the key and sets needs_referer from the template's host. safe_attribution walks the text once.
 * At each position entity_length and link_length measure one construct: references and link tags
 * are copied, and everything else is escaped.
 */
#include "mapweaver/tile_source.h"

#include <stdexcept>

#include "common/ascii_case.h"
#include "common/percent_encoding.h"
#include "mapweaver/web_text.h"
#include "settings/map_tiles.h"

namespace tripdesk::mapweaver {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_hex(char c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Length of a character reference ("&copy;", "&#169;", "&#xA9;") at the
// start of text, 0 when there is none.
size_t entity_length(std::string_view text) {
    // Starts at 1 because text[0] is the '&', which the caller checks. Example: "&#xA9;" reaches
    // ';' at index 5 and returns 6, while "&amp" without ';' returns 0.
    size_t i = 1;
    if (i < text.size() && text[i] == '#') {
        ++i;
        const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
        if (hex) ++i;
        const size_t digits = i;
        while (i < text.size() && (hex ? is_hex(text[i]) : is_digit(text[i]))) ++i;
        // A '#' or "#x" with no digits after it is no reference.
        if (i == digits) return 0;
    } else {
        while (i < text.size() && (is_letter(text[i]) || is_digit(text[i]))) ++i;
        if (i == 1) return 0;
    }
    return i < text.size() && text[i] == ';' ? i + 1 : 0;
}

// Length of an opening link tag <a href="http(s)://..."> at the start of
// text, and its address; 0 when there is none.
size_t link_length(std::string_view text, std::string_view& href) {
    constexpr std::string_view open = "<a href=\"";
    // Only this exact form counts, in any letter case. Other attributes or single quotes leave the
    // tag as plain text, which is then escaped.
    if (!starts_with_ignoring_case(text, open)) return 0;
    const size_t end = text.find('"', open.size());
    // The closing quote must be followed at once by '>'.
    if (end == std::string_view::npos || end + 1 >= text.size() || text[end + 1] != '>') return 0;
    href = text.substr(open.size(), end - open.size());
    if (!starts_with_ignoring_case(href, "https://") && !starts_with_ignoring_case(href, "http://")) return 0;
    // Control characters, spaces or angle brackets anywhere in the address reject the whole tag.
    for (const char c : href)
        if (static_cast<unsigned char>(c) <= 0x20 || c == '<' || c == '>') return 0;
    // The closing quote and '>' add 2 to the length.
    return end + 2;
}

// Appends the character reference or the one character at the start of
// text, escaped; returns how many characters it took.
size_t append_text(std::string_view text, std::string& out) {
    // An '&' that starts no valid reference is escaped like any other special character. text must
    // not be empty.
    const size_t entity = text[0] == '&' ? entity_length(text) : 0;
    out += entity ? std::string(text.substr(0, entity)) : html_escaped(text.substr(0, 1));
    return entity ? entity : 1;
}

}  // namespace

bool needs_referer(std::string_view url_template) {
    const size_t scheme = url_template.find("://");
    if (scheme == std::string_view::npos) return false;
    std::string_view host = url_template.substr(scheme + 3);
    // The host runs from after "://" to the first '/', ':', '?' or '#'. A template without a
    // scheme needs no Referer.
    host = host.substr(0, host.find_first_of("/:?#"));
    constexpr std::string_view osm = "tile.openstreetmap.org";
    if (equal_ignoring_case(host, osm)) return true;
    // Subdomains match, such as "{s}.tile.openstreetmap.org". "xtile.openstreetmap.org" does not,
    // because a dot must come before the suffix.
    return host.size() > osm.size() && host[host.size() - osm.size() - 1] == '.' &&
           equal_ignoring_case(host.substr(host.size() - osm.size()), osm);
}

std::string safe_attribution(std::string_view html) {
    std::string out;
    bool in_link = false;
    for (size_t i = 0; i < html.size();) {
        const std::string_view rest = html.substr(i);
        std::string_view href;
        // Links don't nest: inside one, a second opening tag is escaped as text.
        if (const size_t n = in_link ? 0 : link_length(rest, href)) {
            out += "<a href=\"";
            // The address goes through append_text again, so a bare '&' in it becomes &amp; and
            // references are kept.
            for (size_t k = 0; k < href.size();) k += append_text(href.substr(k), out);
            out += "\">";
            in_link = true;
            i += n;
        } else if (in_link && starts_with_ignoring_case(rest, "</a>")) {
            out += "</a>";
            in_link = false;
            i += 4;
        } else {
            i += append_text(rest, out);
        }
    }
    // A link still open at the end is closed, so the page's markup after the attribution stays
    // balanced.
    if (in_link) out += "</a>";
    return out;
}

TileSource tile_source(const std::string& tiles, const std::string& attribution, const std::string& key) {
    TileSource source;
    // The no-tiles value yields an empty template, so the page keeps only the sketch.
    if (app::is_no_map_tiles(tiles)) return source;
    if (!app::is_tile_template(tiles)) {
        throw std::invalid_argument(
            "the tile source must be \"none\" or an http(s) URL template with {z}, {x} and {y} "
            "(and no placeholders but {s}, {r}, {key})");
    }
    source.url_template = tiles;
    source.attribution = safe_attribution(attribution);
    source.key = percent_encoded(key);
    source.needs_referer = needs_referer(tiles);
    return source;
}

TileSource standard_tile_source() {
    // The built-in settings pass the same validation as user input, so this throws if they stop
    // matching is_tile_template.
    return tile_source(app::kStandardMapTiles, app::kStandardMapTilesAttribution, "");
}

}  // namespace tripdesk::mapweaver
