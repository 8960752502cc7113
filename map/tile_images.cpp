/*
 * Keeps decoded tiles in a map from key to entry, alongside a list of keys ordered by last use.
 * Each entry holds an iterator into that list, so a lookup or a re-add moves its key to the front
 * with a constant-time splice. Once the map outgrows its capacity, keys are evicted from the
 * list's back. fetch asks the source only for keys not yet known. A tile the source returned empty
 * stays known with a null surface, so it is never asked for again.
 */
#include "map/tile_images.h"

#include <algorithm>
#include <cmath>

namespace tripdesk::map {

std::vector<TileKey> visible_tiles(const MapView& view) {
    std::vector<TileKey> keys;
    const int count = 1 << view.zoom;
    const double left = view.centre.x * view.scale() - view.width / 2.0;
    const double top = view.centre.y * view.scale() - view.height / 2.0;
    // Clamped to 0..count-1 so a view past the world's edge asks for no tile outside it; the -1
    // keeps an edge lying exactly on a tile boundary from adding the next tile, e.g. left 0 and
    // width 256 give (0+256-1)/256 floored to 0, one column.
    const int x0 = std::max(0, static_cast<int>(std::floor(left / kTileSize)));
    const int y0 = std::max(0, static_cast<int>(std::floor(top / kTileSize)));
    const int x1 = std::min(count - 1, static_cast<int>(std::floor((left + view.width - 1) / kTileSize)));
    const int y1 = std::min(count - 1, static_cast<int>(std::floor((top + view.height - 1) / kTileSize)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) keys.push_back({view.zoom, x, y});
    return keys;
}

cairo_surface_t* TileImages::find(const TileKey& key) {
    const auto it = tiles_.find(key);
    if (it == tiles_.end()) return nullptr;
    uses_.splice(uses_.begin(), uses_, it->second.use);
    return it->second.surface.get();
}

std::vector<TileKey> TileImages::unknown(const std::vector<TileKey>& keys) const {
    std::vector<TileKey> out;
    std::copy_if(keys.begin(), keys.end(), std::back_inserter(out), [this](const TileKey& k) { return !known(k); });
    return out;
}

void TileImages::add(const TileKey& key, std::string_view encoded) {
    Surface surface = encoded.empty() ? nullptr : decode_tile(encoded);
    if (const auto it = tiles_.find(key); it != tiles_.end()) {
        it->second.surface = std::move(surface);
        uses_.splice(uses_.begin(), uses_, it->second.use);
        return;
    }
    uses_.push_front(key);
    tiles_.emplace(key, Entry{std::move(surface), uses_.begin()});
    while (tiles_.size() > capacity_) {
        // The map entry is erased before the list node is popped, since the key passed by
        // reference lives in that node.
        tiles_.erase(uses_.back());
        uses_.pop_back();
    }
}

void TileImages::fetch(TileSource& source, const std::vector<TileKey>& keys) {
    // Every tile of one picture stays until it is drawn.
    capacity_ = std::max(capacity_, keys.size());
    const std::vector<TileKey> wanted = unknown(keys);
    if (wanted.empty()) return;
    const std::vector<std::string> images = source.tiles(wanted);
    for (size_t i = 0; i < wanted.size(); ++i) add(wanted[i], images[i]);
}

void TileImages::clear() {
    tiles_.clear();
    uses_.clear();
}

}  // namespace tripdesk::map
