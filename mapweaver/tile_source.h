#pragma once
// The base map a Leaflet page asks for: its tile template, attribution and
// key, and whether the tile servers answer only requests that carry a
// Referer (a page opened from a file sends none, so it does not ask them).
#include <string>
#include <string_view>

namespace tripdesk::mapweaver {

struct TileSource {
    std::string url_template;  // empty: no tile layer, the page keeps the sketch only
    std::string attribution;   // HTML: text, entities and http(s) links only
    std::string key;           // fills {key}, percent-encoded
    bool needs_referer = false;
};

// From the converter's three tile arguments (template or "none",
// attribution, key). Throws std::invalid_argument for a template the page
// could not use; the message does not repeat the template, which may hold
// a key.
TileSource tile_source(const std::string& tiles, const std::string& attribution, const std::string& key);

// OpenStreetMap's standard tiles with their attribution: what a page shows
// when the converter is given no tile arguments.
TileSource standard_tile_source();

// True for OpenStreetMap's standard tile servers, which block requests
// without a Referer.
bool needs_referer(std::string_view url_template);

// The attribution as markup the page may show: entities and
// <a href="http(s)://...">...</a> are kept, every other character that HTML
// treats specially is escaped, so a setting cannot put script into a page.
std::string safe_attribution(std::string_view html);

}  // namespace tripdesk::mapweaver
