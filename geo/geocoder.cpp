/*
 * Builds the request URL, waits the rate-limit pause while pumping progress, performs one GET
 * through a fresh net::Transfer and turns the outcome into an AddressReply. A transfer error
 * becomes a failed reply whose text is kProblemText followed by the masked URL. A completed reply
 * goes through reply_of, which takes the first formatted_address, or else the flattened body with
 * the service's status. masked_url keeps the key out of every text this file returns.
 */
#include "geo/geocoder.h"

#include <curl/curl.h>

#include <chrono>
#include <thread>

#include "common/c_format.h"
#include "common/percent_encoding.h"
#include "common/printable_utf8.h"
#include "net/header_list.h"
#include "net/reply_limits.h"
#include "net/transfer.h"

namespace tripdesk::geo {

namespace {

constexpr const char* kUserAgent = "Mozilla/5.0 (Windows NT 6.1; WOW64; rv:12.0) Gecko/20100101 Firefox/12.0";

// The five entities XML escapes text with; others stay as they are.
std::string xml_unescaped(std::string_view text) {
    static const std::pair<std::string_view, char> entities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string out;
    // Each '&' is tried against the five entities; one that matches none, such as a numeric
    // reference, is copied as a plain '&' and the scan continues after it.
    for (size_t i = 0; i < text.size();) {
        bool replaced = false;
        if (text[i] == '&') {
            for (const auto& [entity, c] : entities) {
                if (text.substr(i, entity.size()) == entity) {
                    out += c;
                    i += entity.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) out += text[i++];
    }
    return out;
}

// The pause keeps the window live: it pumps in short slices.
void paced_wait(int ms, Progress& progress) {
    using clock = std::chrono::steady_clock;
    // A steady clock is used so that a change of the wall clock neither stretches nor cuts the
    // pause.
    const auto until = clock::now() + std::chrono::milliseconds(ms);
    // Pumps once even for a zero or negative pause, which skips the loop.
    progress.pump();
    while (clock::now() < until) {
        const auto left = until - clock::now();
        // Sleeps at most 20 ms at a time; a 50 ms pause, for example, sleeps 20, 20 and 10 ms,
        // pumping after each.
        std::this_thread::sleep_for(std::min<clock::duration>(left, std::chrono::milliseconds(20)));
        progress.pump();
    }
}

}  // namespace

std::string request_url(const std::string& base_url, const std::string& key, double latitude, double longitude) {
    // A base URL that already has a query gets the new parameters after '&' instead of a second
    // '?'.
    const char* joint = base_url.find('?') == std::string::npos ? "?" : "&";
    // Six decimals keep about a tenth of a metre; only the key needs percent-encoding, since the
    // formatted numbers contain no unsafe characters.
    return base_url + joint + c_format("latlng=%.6f,%.6f&key=", latitude, longitude) + percent_encoded(key);
}

std::string masked_url(std::string_view url) {
    std::string out(url);
    const size_t query = out.find('?');
    if (query == std::string::npos) return out;
    for (size_t at = query; at < out.size();) {
        const size_t name = at + 1;
        size_t end = out.find_first_of("&#", name);
        if (end == std::string::npos) end = out.size();
        // A parameter named exactly key has its value replaced; '?latlng=1,2&key=abc' becomes
        // '?latlng=1,2&key=***'. end is then reset because the string's length changed.
        if (out.compare(name, 4, "key=") == 0 && name + 4 <= end) {
            out.replace(name + 4, end - name - 4, "***");
            end = name + 7;
        }
        // Scanning stops at a fragment, but every '&'-separated parameter before it is checked, so
        // a repeated key is masked each time.
        if (end >= out.size() || out[end] == '#') break;
        at = end;
    }
    return out;
}

namespace {

// Connection failures that say the service cannot be reached at all, as
// opposed to a server that answered badly.
bool is_unreachable(CURLcode code) {
    // Only these codes set unreachable, which is what GuardedLookup counts toward giving up; any
    // other curl error is a plain failure.
    switch (code) {
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
        case CURLE_OPERATION_TIMEDOUT:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
            return true;
        default:
            return false;
    }
}

// The text of the first <formatted_address> element, or empty.
std::string first_address(std::string_view body) {
    static constexpr std::string_view open = "<formatted_address>";
    static constexpr std::string_view close = "</formatted_address>";
    const size_t start = body.find(open);
    const size_t end = body.find(close);
    // Both tags are searched from the start independently, so a close tag before the first open
    // tag, or an empty element, yields empty and reply_of falls back to the body.
    if (start == std::string_view::npos || end == std::string_view::npos || end <= start + open.size()) return {};
    return xml_unescaped(body.substr(start + open.size(), end - start - open.size()));
}

// The reply's <status> element, or empty.
std::string service_status(std::string_view body) {
    static constexpr std::string_view open = "<status>";
    const size_t start = body.find(open);
    if (start == std::string_view::npos) return {};
    // The status runs to the next '<', normally its closing tag, and is taken as it stands,
    // without unescaping.
    const size_t end = body.find('<', start + open.size());
    if (end == std::string_view::npos) return {};
    return std::string(body.substr(start + open.size(), end - start - open.size()));
}

// CR and LF go (with every other control character), double quotes become single ones.
std::string flattened(std::string_view body) {
    std::string text = printable_utf8(body);
    for (char& c : text)
        if (c == '"') c = '\'';
    return text;
}

}  // namespace

// Gives only reply_of's text, the address or the flattened body, and drops whether an address was
// found.
std::string address_from_reply(std::string_view body) { return reply_of(body).text; }

AddressReply reply_of(std::string_view body) {
    // The address is cleaned before the check, so an element holding only control characters
    // counts as no address.
    std::string address = printable_utf8(first_address(body));
    if (!address.empty()) return {true, std::move(address), {}};
    std::string status = service_status(body);
    // A reply without an address leaves failed and unreachable false, so GuardedLookup does not
    // count it as a failure.
    return {false, flattened(body), status.empty() ? "no address in the reply" : status};
}

Geocoder::Geocoder(GeoServiceConfig config, Progress& progress) : config_(std::move(config)), progress_(progress) {}

AddressReply Geocoder::lookup(const std::string& key, int pause_ms, double latitude, double longitude) {
    // The pause is taken first on every call, so it spaces out even a lookup that then fails at
    // once.
    paced_wait(pause_ms, progress_);
    const std::string url = request_url(config_.base_url, key, latitude, longitude);
    auto problem = [&](std::string why, bool unreachable = false) {
        // Every failure text carries the masked URL, never the raw key.
        return AddressReply{false, kProblemText + printable_utf8(masked_url(url)), std::move(why), true, unreachable};
    };

    // A fresh client per request: nothing is carried from one stop to the next.
    net::Transfer transfer;
    if (!transfer.started()) return problem("libcurl cannot start");
    net::HeaderList headers;
    headers.append("Content-Type: application/xml");
    transfer.set(CURLOPT_URL, url.c_str());
    transfer.set(CURLOPT_HTTPHEADER, headers.get());
    transfer.set(CURLOPT_USERAGENT, kUserAgent);
    transfer.set(CURLOPT_FOLLOWLOCATION, 1L);
    transfer.set(CURLOPT_MAXREDIRS, 10L);
    transfer.set(CURLOPT_COOKIEFILE, "");  // cookie engine on, nothing stored
    // With this option an HTTP status of 400 or more ends the transfer as
    // CURLE_HTTP_RETURNED_ERROR, which is reported below as 'HTTP' and the code.
    transfer.set(CURLOPT_FAILONERROR, 1L);
    // The same limit applies to connecting and to the whole transfer, 30000 ms by default.
    transfer.timeouts({.connect_ms = config_.timeout_ms, .total_ms = config_.timeout_ms});
    transfer.tls({.ca_file = config_.ca_file});
    // A host with a positive port becomes 'host:8080'; a host without one is passed alone, and an
    // empty host is passed empty.
    transfer.proxy(config_.proxy_host.empty() || config_.proxy_port <= 0
                       ? config_.proxy_host
                       : c_format("%s:%d", config_.proxy_host.c_str(), config_.proxy_port));
    transfer.collect_reply(net::kServiceReplyLimit);
    transfer.watch([this] {
        progress_.pump();
        return true;
    });
    const net::Outcome outcome = transfer.perform();
    // Checked before the generic case, so an HTTP status is reported by its code instead of curl's
    // message and is never marked unreachable.
    if (outcome.code == CURLE_HTTP_RETURNED_ERROR) return problem(c_format("HTTP %ld", transfer.response_code()));
    // A cut reply is a failure even when the transfer itself succeeded, because this check comes
    // before ok().
    if (outcome.reply_cut) return problem(outcome.error);
    if (!outcome.ok()) return problem(net::code_text(outcome.code), is_unreachable(outcome.code));
    return reply_of(transfer.reply());
}

}  // namespace tripdesk::geo
