#pragma once
// The tile sources the settings ask for, in order: the offline pack
// (MapTilesFile), then the online tiles (MapTiles) through the disk cache;
// "none", offline work (the pack and the cache only) or a template that
// cannot be used makes no request.
#include <memory>

#include "map/map_settings.h"
#include "map/online_tiles.h"
#include "map/tile_source.h"

namespace tripdesk::map {

// A MapTiles template that cannot be used.
inline constexpr TextId kTemplateUnusableText{
    "note_template", "Šablóna dlaždíc MapTiles sa nedá použiť (len https://, http:// iba na tento počítač)."};

struct TileAccess {
    bool offline = false;  // the pack and the disk cache only, no request
    std::string cache_root = tile_cache_folder();
    net::TlsSettings tls;
    net::Watch watch;
    std::function<int64_t()> now;  // the system clock when empty
};

std::unique_ptr<TileChain> map_tile_sources(const MapSettings& settings, const TileAccess& access);

}  // namespace tripdesk::map
