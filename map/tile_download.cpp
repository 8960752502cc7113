/*
 * Downloads a batch of tile requests on up to kMaxTileConnections threads. Each thread uses its
 * own reused transfer and holds one slot of a semaphore shared across the program. fetch_one sends
 * conditional headers and sorts the status into image, not modified, none or failure. It also
 * reads the reply's validators and expiry. Once a request finds the server unreachable, or a
 * cancel is seen, every request not yet sent fails with that error instead of being sent.
 */
#include "map/tile_download.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cctype>
#include <mutex>
#include <semaphore>
#include <thread>

#include "common/c_format.h"
#include "net/header_list.h"
#include "net/http_date.h"
#include "net/reply_limits.h"

namespace tripdesk::map {

namespace {

std::counting_semaphore<kMaxTileConnections>& connection_slots() {
    // A function-local static, so every downloader in the program shares the same slots.
    static std::counting_semaphore<kMaxTileConnections> slots(kMaxTileConnections);
    return slots;
}

std::optional<int64_t> max_age(const std::string& cache_control) {
    // Takes the first "max-age=" anywhere in the header; a value without a digit right after it
    // counts as absent.
    const size_t at = cache_control.find("max-age=");
    if (at == std::string::npos) return std::nullopt;
    int64_t seconds = 0;
    size_t i = at + 8;
    if (i >= cache_control.size() || !std::isdigit(static_cast<unsigned char>(cache_control[i]))) return std::nullopt;
    for (; i < cache_control.size() && std::isdigit(static_cast<unsigned char>(cache_control[i])); ++i)
        seconds = std::min<int64_t>(seconds * 10 + (cache_control[i] - '0'), int64_t{1} << 40);
    return seconds;
}

TileReply fetch_one(net::Transfer& t, const TileRequest& r, int64_t now, net::Outcome& outcome) {
    TileReply reply;
    net::HeaderList headers;
    if (!r.etag.empty()) headers.append("If-None-Match: " + r.etag);
    if (!r.last_modified.empty()) headers.append("If-Modified-Since: " + r.last_modified);
    t.set(CURLOPT_URL, r.url.c_str());
    t.set(CURLOPT_HTTPHEADER, headers.get());
    outcome = t.perform();
    // The header list is unset after perform because headers is destroyed when this function
    // returns, while the transfer lives on for the next tile.
    t.set(CURLOPT_HTTPHEADER, static_cast<curl_slist*>(nullptr));
    if (!outcome.ok()) {
        reply.error = outcome.error;
        return reply;
    }
    const long status = t.response_code();
    if (status == 304) {
        reply.kind = TileReply::Kind::not_modified;
    } else if (status == 200 && !t.reply().empty()) {
        reply.kind = TileReply::Kind::image;
        reply.image = t.reply();
    } else if (status == 404 || status == 204) {
        reply.kind = TileReply::Kind::none;
        return reply;
    } else {
        reply.error = c_format("HTTP %ld", status);
        return reply;
    }
    // A 304 that omits the validators keeps the ones that were sent, so the cached copy keeps
    // them. An image reply without them gets empty strings.
    reply.etag = t.reply_header("ETag").value_or(reply.kind == TileReply::Kind::not_modified ? r.etag : "");
    reply.last_modified =
        t.reply_header("Last-Modified").value_or(reply.kind == TileReply::Kind::not_modified ? r.last_modified : "");
    // max-age wins over Expires, and an Expires that cannot be parsed leaves expires unset.
    if (const auto age = max_age(t.reply_header("Cache-Control").value_or(""))) {
        reply.expires = now + *age;
    } else if (const auto expires = t.reply_header("Expires")) {
        if (const auto when = net::parse_http_date(*expires)) reply.expires = *when;
    }
    return reply;
}

// Takes one of the program's tile connections. While other maps hold them
// all (the map pane's tiles from a slow server), the watch is asked every
// few hundredths of a second: false gives up without a connection.
bool take_connection(const net::Watch& watch) {
    constexpr auto kWatchInterval = std::chrono::milliseconds(50);
    // With 50 ms waits, a watch that turns false is noticed soon even while every slot is held.
    while (!connection_slots().try_acquire_for(kWatchInterval))
        if (watch && !watch()) return false;
    return true;
}

// What a request left unsent by a cancel fails with (as a cancelled transfer does).
constexpr const char* kCancelledError = "prenos bol zrušený";

// A reply failed because the server could not be reached or did not answer
// (rather than answering badly: an HTTP error or a reply too large for a
// tile): the rest is not worth asking.
bool unreachable(const net::Outcome& outcome) { return !outcome.ok() && !outcome.reply_cut; }

}  // namespace

std::string tile_user_agent() { return std::string("marvek7-tripdesk/") + TRIPDESK_VERSION + " (+" + TRIPDESK_HOMEPAGE + ")"; }

std::string tile_referer() { return TRIPDESK_HOMEPAGE; }

TileDownloader::TileDownloader(DownloadOptions options) : o_(std::move(options)) {}

TileDownloader::~TileDownloader() = default;

net::Transfer& TileDownloader::transfer(size_t slot) {
    // Transfers are created lazily per slot and kept in transfers_, so a later batch reuses the
    // same slot's open connection.
    std::unique_ptr<net::Transfer>& t = transfers_[slot];
    if (t) return *t;
    t = std::make_unique<net::Transfer>();
    // A transfer that did not start skips the setup, and download then fails each of its requests
    // with CURLE_FAILED_INIT.
    if (t->started()) {
        t->tls(o_.tls);
        t->timeouts(o_.timeouts);
        t->proxy(o_.proxy);
        t->collect_reply(net::kTileReplyLimit);
        if (o_.watch) t->watch(o_.watch);
        t->set(CURLOPT_USERAGENT, o_.user_agent.c_str());
        t->set(CURLOPT_REFERER, o_.referer.c_str());
        // The one connection of this slot, kept open for the next tile.
        t->set(CURLOPT_MAXCONNECTS, 1L);
    }
    return *t;
}

std::vector<TileReply> TileDownloader::download(const std::vector<TileRequest>& requests, int64_t now) {
    // busy_ serialises whole batches, so two calls never use the slot transfers at once.
    const std::lock_guard batch(busy_);
    std::vector<TileReply> replies(requests.size());
    std::atomic<size_t> next{0};
    std::mutex lock;
    std::optional<std::string> given_up;  // why the rest is not asked
    const auto worker = [&](size_t slot) {
        if (!take_connection(o_.watch)) {
            std::lock_guard guard(lock);
            if (!given_up) given_up = kCancelledError;
            // A worker that got no slot fails every request not yet claimed. It uses the cancel
            // error unless another reason was recorded first.
            for (size_t i; (i = next++) < requests.size();) replies[i].error = *given_up;
            return;
        }
        net::Transfer& t = transfer(slot);
        // Workers claim indexes from the shared atomic counter, so each request goes to exactly
        // one thread and writing its reply needs no lock.
        for (size_t i; (i = next++) < requests.size();) {
            {
                std::lock_guard guard(lock);
                if (given_up) {
                    replies[i].error = *given_up;
                    continue;
                }
            }
            net::Outcome outcome;
            if (t.started()) {
                replies[i] = fetch_one(t, requests[i], now, outcome);
            } else {
                replies[i].error = outcome.error = "libcurl sa nedá spustiť";
                outcome.code = CURLE_FAILED_INIT;
            }
            // Only an unreachable server stops the batch; an HTTP error or a cut reply affects
            // that tile alone.
            if (unreachable(outcome)) {
                std::lock_guard guard(lock);
                if (!given_up) given_up = replies[i].error;
            }
        }
        // Reached only after take_connection succeeded, so each slot taken is given back once.
        connection_slots().release();
    };
    const size_t count = std::min<size_t>(kMaxTileConnections, requests.size());
    std::vector<std::thread> threads;
    // Slot 0 runs on the calling thread; with a count of 3, slots 1 and 2 get threads of their
    // own.
    for (size_t slot = 1; slot < count; ++slot) threads.emplace_back(worker, slot);
    if (count > 0) worker(0);
    for (std::thread& th : threads) th.join();
    return replies;
}

}  // namespace tripdesk::map
