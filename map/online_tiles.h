#pragma once
// Tiles from a tile server through the disk cache. A cached tile is used
// without a request while it is fresh: until the server's expiry, and at
// least a week after it was last fetched or checked, so no tile is asked
// again more often than weekly. A stale one is asked for conditionally; a
// server that fails leaves the cached tiles in use and says so in a line.
// Only the tiles a map shows are asked for, never more.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "map/tile_cache.h"
#include "map/tile_download.h"
#include "map/tile_source.h"

namespace tripdesk::map {

inline constexpr int64_t kRevalidateSeconds = 7 * 24 * 3600;

struct OnlineTileOptions {
    std::string url_template;  // usable (is_usable_tile_template)
    std::string service_key;   // fills {key}
    std::string cache_root;    // tile_cache_folder()
    int64_t cache_bytes = int64_t{500} << 20;
    DownloadOptions download;
    bool offline = false;  // the cache only, stale tiles included; no request
    std::function<int64_t()> now;  // seconds since 1970; the system clock when empty
};

// Tiles the server did not give ("%s": the first failure).
inline constexpr TextId kServerIncompleteText{"note_server",
                                              "Server dlaždíc nedal všetky dlaždice (%s), mapa ukazuje, čo je v medzipamäti."};

class OnlineTiles : public TileSource {
public:
    explicit OnlineTiles(OnlineTileOptions options);
    std::vector<std::string> tiles(const std::vector<TileKey>& keys) override;
    std::vector<Text> notes() const override { return note_ ? std::vector<Text>{*note_} : std::vector<Text>{}; }

private:
    int64_t now() const;

    OnlineTileOptions o_;
    TileCache cache_;
    TileDownloader downloader_;
    std::optional<Text> note_;
};

}  // namespace tripdesk::map
