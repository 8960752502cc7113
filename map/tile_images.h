#pragma once
// The decoded tiles a map keeps in memory, so that a picture drawn again
// (a window repainted, the next day's map) decodes and asks for nothing
// twice. A tile the source did not have is remembered as absent.
#include <list>
#include <map>
#include <vector>

#include "map/map_view.h"
#include "map/tile_image.h"
#include "map/tile_source.h"

namespace tripdesk::map {

// The tiles that cover a view, row by row from the north-west.
std::vector<TileKey> visible_tiles(const MapView& view);

class TileImages {
public:
    explicit TileImages(size_t capacity = 256) : capacity_(capacity) {}

    // The tile's surface; null when it is absent or not fetched yet.
    cairo_surface_t* find(const TileKey& key);
    // Whether the tile has been fetched (found or absent).
    bool known(const TileKey& key) const { return tiles_.contains(key); }
    std::vector<TileKey> unknown(const std::vector<TileKey>& keys) const;

    // Keeps one tile's encoded image decoded; an empty or broken image makes
    // the tile absent.
    void add(const TileKey& key, std::string_view encoded);
    // Asks `source` for the keys not known yet and keeps what it gives.
    void fetch(TileSource& source, const std::vector<TileKey>& keys);
    // Forgets every tile (the source changed).
    void clear();

private:
    struct Entry {
        Surface surface;  // null: absent
        std::list<TileKey>::iterator use;
    };
    size_t capacity_;
    std::map<TileKey, Entry> tiles_;
    std::list<TileKey> uses_;  // most recently used first
};

}  // namespace tripdesk::map
