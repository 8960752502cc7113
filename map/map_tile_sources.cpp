/*
 * Builds the tile chain a map draws from. An MbTiles pack is made when MapTilesFile is not blank,
 * and an OnlineTiles source when the template is usable and not "none". Both go to TileChain in
 * that order, together with any note and the attribution text.
 */
#include "map/map_tile_sources.h"

#include <algorithm>

#include "common/trimmed.h"
#include "map/mbtiles.h"
#include "map/tile_url.h"
#include "settings/map_tiles.h"

namespace tripdesk::map {

std::unique_ptr<TileChain> map_tile_sources(const MapSettings& s, const TileAccess& access) {
    std::unique_ptr<TileSource> pack;
    // A blank or whitespace-only path makes no pack, and the trimmed path is the one opened.
    if (!trimmed(s.tiles_file).empty()) pack = std::make_unique<MbTiles>(std::string(trimmed(s.tiles_file)));

    std::unique_ptr<TileSource> online;
    std::vector<Text> notes;
    const std::string url_template = app::effective_map_tiles(s.tiles);
    if (!app::is_no_map_tiles(s.tiles)) {
        if (is_usable_tile_template(url_template)) {
            OnlineTileOptions o;
            o.url_template = url_template;
            o.service_key = s.tiles_key;
            o.cache_root = access.cache_root;
            // Turns megabytes into bytes by a shift of 20, with negatives counted as 0, so 500
            // gives 524288000.
            o.cache_bytes = int64_t{std::max(s.cache_mb, 0)} << 20;
            o.download.user_agent = tile_user_agent();
            o.download.referer = tile_referer();
            o.download.tls = access.tls;
            o.download.watch = access.watch;
            o.offline = access.offline;
            o.now = access.now;
            online = std::make_unique<OnlineTiles>(std::move(o));
        } else if (!access.offline) {
            notes.emplace_back(kTemplateUnusableText);
        }
    }
    return std::make_unique<TileChain>(std::move(pack), std::move(online), std::move(notes), s.attribution);
}

}  // namespace tripdesk::map
