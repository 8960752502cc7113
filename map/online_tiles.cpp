/*
 * Serves tile images for a batch of keys, looking in the disk cache first and downloading the rest
 * in one downloader batch. A fresh cached tile, or any cached tile when offline, is returned
 * without a request. A stale one is requested with its ETag and Last-Modified, so the server can
 * answer 304. Replies go back into the cache with a new freshness time, and the first failure
 * becomes the source's note.
 */
#include "map/online_tiles.h"

#include <algorithm>
#include <chrono>

#include "map/tile_url.h"

namespace tripdesk::map {

OnlineTiles::OnlineTiles(OnlineTileOptions options)
    : o_(std::move(options)),
      cache_(o_.cache_root, TileCache::source_name(o_.url_template), o_.cache_bytes),
      downloader_(o_.download) {}

int64_t OnlineTiles::now() const {
    if (o_.now) return o_.now();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::vector<std::string> OnlineTiles::tiles(const std::vector<TileKey>& keys) {
    const int64_t t = now();
    // found keeps the caller's key order, and an empty string stands for a tile that is not
    // available.
    std::vector<std::string> found(keys.size());
    std::vector<std::optional<CachedTile>> cached(keys.size());
    std::vector<TileRequest> requests;
    std::vector<size_t> asked;
    for (size_t i = 0; i < keys.size(); ++i) {
        cached[i] = cache_.find(keys[i]);
        if (cached[i] && (o_.offline || cached[i]->fresh_until > t)) {
            found[i] = std::move(cached[i]->image);
            continue;
        }
        if (o_.offline) continue;
        TileRequest r;
        r.url = tile_url(o_.url_template, keys[i], o_.service_key);
        if (cached[i]) {
            r.etag = cached[i]->etag;
            r.last_modified = cached[i]->last_modified;
        }
        requests.push_back(std::move(r));
        asked.push_back(i);
    }
    // The note describes only the latest call; a call that needs no request clears it.
    note_.reset();
    if (requests.empty()) return found;

    const std::vector<TileReply> replies = downloader_.download(requests, t);
    std::string failure;
    // Other replies, such as none or a 304 with no cached tile, leave that tile empty.
    for (size_t k = 0; k < asked.size(); ++k) {
        const size_t i = asked[k];
        const TileReply& r = replies[k];
        // The tile stays fresh for at least a week from now, even when the server's expiry is
        // earlier or missing. An expiry of now+60 still gives now+604800.
        const int64_t fresh_until = std::max(r.expires.value_or(0), t + kRevalidateSeconds);
        if (r.kind == TileReply::Kind::image) {
            cache_.store(keys[i], {r.image, r.etag, r.last_modified, fresh_until});
            found[i] = r.image;
        } else if (r.kind == TileReply::Kind::not_modified && cached[i]) {
            cached[i]->fresh_until = fresh_until;
            cached[i]->etag = r.etag;
            cached[i]->last_modified = r.last_modified;
            cache_.store(keys[i], *cached[i]);
            found[i] = std::move(cached[i]->image);
        } else if (r.kind == TileReply::Kind::failed) {
            if (failure.empty()) failure = r.error;
            if (cached[i]) found[i] = std::move(cached[i]->image);  // stale, but better than none
        }
    }
    if (!failure.empty()) note_ = Text(kServerIncompleteText, failure);
    return found;
}

}  // namespace tripdesk::map
