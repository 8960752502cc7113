#pragma once
// Reverse geocoding of a stop's position over HTTPS: one GET per stop, the
// first <formatted_address> of the XML reply. Never fails: problems come
// back as the address text (what the stop list writes) and as a reason.
#include <string>
#include <string_view>

#include "common/progress.h"

namespace tripdesk::geo {

inline constexpr const char* kDefaultService = "https://maps.googleapis.com/maps/api/geocode/xml";

struct GeoServiceConfig {
    std::string base_url = kDefaultService;  // [FRM_MAIN] GeoService
    std::string ca_file;                     // [FRM_MAIN] GeoCaFile: trusted besides the system's CAs
    std::string proxy_host;                  // [PROXY] Server; no proxy when empty
    int proxy_port = 0;                      // [PROXY] Port; 0 = the proxy's default port
    long timeout_ms = 30000;                 // a reply slower than this is a problem
};

// One lookup's outcome.
struct AddressReply {
    bool found = false;  // the service gave an address
    // The address; otherwise what stands in its place in the stop list: the
    // reply flattened, or "Google Maps problem !!! " and the request's URL
    // with the key masked. Always valid UTF-8 without control characters.
    std::string text;
    // Why there is no address: the transfer's error ("HTTP 500", curl's
    // message) or the service's status ("REQUEST_DENIED"); empty when found.
    std::string problem;
    // The request got no reply to read (connection, TLS, HTTP status,
    // time-out): the text is the "Google Maps problem !!!" one. A reply
    // without an address is not a failure.
    bool failed = false;
    // Of the failures, those where the service could not be reached at all
    // (refused, unknown host, TLS failure, time-out): a sign it is down.
    bool unreachable = false;
};

// The text that starts the cell of a failed lookup.
inline constexpr const char* kProblemText = "Google Maps problem !!! ";

// What the stop list and the journal ask for a position; tests and front
// ends inject it.
class AddressLookup {
public:
    virtual ~AddressLookup() = default;
    // Waits `pause_ms` (a rate limit for the service), then looks the
    // position up with the service key.
    virtual AddressReply lookup(const std::string& key, int pause_ms, double latitude, double longitude) = 0;
    std::string address(const std::string& key, int pause_ms, double latitude, double longitude) {
        return lookup(key, pause_ms, latitude, longitude).text;
    }
};

class Geocoder final : public AddressLookup {
public:
    // `progress.pump()` runs during the pause and while the request waits.
    Geocoder(GeoServiceConfig config, Progress& progress);
    AddressReply lookup(const std::string& key, int pause_ms, double latitude, double longitude) override;

private:
    GeoServiceConfig config_;
    Progress& progress_;
};

// base + "?latlng=%.6f,%.6f&key=" + the key with every character outside the
// URL-safe set percent-encoded.
std::string request_url(const std::string& base_url, const std::string& key, double latitude, double longitude);

// The URL with the value of its `key` parameter replaced by "***", so the
// service key never reaches a file, a status text or a log.
std::string masked_url(std::string_view url);

// The text of the first <formatted_address> element; when there is none or
// it is empty, the whole body with CR and LF removed and double quotes
// turned into single ones. Either way cleaned to printable UTF-8.
std::string address_from_reply(std::string_view body);

// The reply as an outcome: found with its first address, or not found with
// the flattened body as text and the reply's <status> (else "no address in
// the reply") as the problem.
AddressReply reply_of(std::string_view body);

}  // namespace tripdesk::geo
