#pragma once
// Tile requests over the network layer, as tile servers ask of a program:
// a User-Agent naming the program and its version, a Referer, at most two
// requests at once in the whole program, conditional requests for tiles the
// cache holds, connections kept open from one batch of tiles to the next, a
// size cap and time limits.
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "net/tls_settings.h"
#include "net/transfer.h"

namespace tripdesk::map {

// At most this many tile requests run at once, whichever maps ask.
inline constexpr int kMaxTileConnections = 2;

struct TileRequest {
    std::string url;
    std::string etag;           // from the cache: If-None-Match
    std::string last_modified;  // from the cache: If-Modified-Since
};

struct TileReply {
    enum class Kind { image, not_modified, none, failed } kind = Kind::failed;
    std::string image;
    std::string etag;
    std::string last_modified;
    // Until when the server lets the tile be used (Cache-Control max-age,
    // else Expires); none when it says nothing.
    std::optional<int64_t> expires;
    std::string error;  // for `failed`: what went wrong, in a line
};

struct DownloadOptions {
    std::string user_agent;
    std::string referer;
    net::TlsSettings tls;
    std::string proxy;  // "host:port"; empty: none
    net::Timeouts timeouts{10000, 30000, 15};
    net::Watch watch;   // false cancels what is left
};

// The program's User-Agent: "marvek7-tripdesk/VERSION (+HOMEPAGE)".
std::string tile_user_agent();
// The Referer the tile requests carry: the program's web page.
std::string tile_referer();

// One map's tile requests. It keeps a transfer (and so its open connection)
// per request slot, so the tiles of a pan or a zoom reuse the connections
// the tiles before them opened.
class TileDownloader {
public:
    explicit TileDownloader(DownloadOptions options);
    ~TileDownloader();

    // Runs the requests, side by side up to kMaxTileConnections; a reply for
    // each, in order. Once a server cannot be reached, the requests left are
    // not sent (they fail with the same error). `now` dates relative expiries.
    std::vector<TileReply> download(const std::vector<TileRequest>& requests, int64_t now);

private:
    net::Transfer& transfer(size_t slot);

    DownloadOptions o_;
    std::mutex busy_;  // one batch at a time
    std::array<std::unique_ptr<net::Transfer>, kMaxTileConnections> transfers_;
};

}  // namespace tripdesk::map
