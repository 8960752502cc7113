#pragma once
// Downloaded tiles on disk, one file per tile with what revalidating it
// needs (the server's ETag and Last-Modified, and until when it is fresh).
// The cache keeps below its size limit by removing the tiles stored longest
// ago. Files are written atomically, so a crash leaves no half tile.
#include <cstdint>
#include <optional>
#include <string>

#include "map/tile_source.h"

namespace tripdesk::map {

struct CachedTile {
    std::string image;
    std::string etag;
    std::string last_modified;
    int64_t fresh_until = 0;  // seconds since 1970: no request before this
};

class TileCache {
public:
    // `root` (ends with "/") holds every source's tiles and is what the limit
    // counts; `source` names this source's folder under it.
    TileCache(std::string root, std::string source, int64_t limit_bytes);

    std::optional<CachedTile> find(const TileKey& key) const;
    // Stores the tile; a failure to write only leaves it out of the cache.
    void store(const TileKey& key, const CachedTile& tile);

    // The folder of a template's tiles: a hash of the template (without the
    // key it fills in), so that two templates never share tiles.
    static std::string source_name(std::string_view url_template);

private:
    std::string path(const TileKey& key) const;
    void keep_within_limit();

    std::string root_;
    std::string folder_;
    int64_t limit_;
    std::optional<int64_t> total_;  // the cache's size, counted at the first store
};

}  // namespace tripdesk::map
