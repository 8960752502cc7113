/*
 * Reads the sign-in service's JSON replies into DeviceAuthorization and Tokens. reply_object first
 * insists the body is a JSON object, and text_field then reads string fields, giving empty text
 * for anything missing or of another type. Every failure the service reports goes through refused,
 * which adds the service's error_description and raises an OAuthError of kind service. When
 * expires_in or interval is absent, DeviceAuthorization keeps its own initial values, and the poll
 * interval is never shorter than kShortestPollInterval.
 */
#include "export/mail/oauth_reply.h"

#include <algorithm>
#include <optional>

#include "common/c_format.h"
#include "common/printable_utf8.h"
#include "export/mail/oauth_error.h"

namespace tripdesk::mail {

nlohmann::json reply_object(std::string_view body, long http_status) {
    // Parsing with exceptions off turns malformed JSON into a discarded value instead of a thrown
    // parse error.
    nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    // A valid JSON array, number or string is refused as well, because every reader below looks up
    // named fields.
    if (json.is_discarded() || !json.is_object())
        throw OAuthError(OAuthFailure::connection, c_format("neplatná odpoveď (HTTP %ld)", http_status));
    return json;
}

std::string text_field(const nlohmann::json& json, const char* name) {
    const auto it = json.find(name);
    // A field holding a number or null reads as empty, the same as a missing one.
    return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
}

namespace {

// Seconds given as a number or, by some services, as a numeric string.
std::optional<std::chrono::seconds> seconds_field(const nlohmann::json& json, const char* name) {
    const auto it = json.find(name);
    if (it == json.end()) return std::nullopt;
    // A float such as 5.0 is not an integer and falls through to nullopt.
    if (it->is_number_integer()) return std::chrono::seconds(it->get<long long>());
    if (it->is_string()) {
        try {
            size_t used = 0;
            const std::string text = it->get<std::string>();
            // For "30", used is 2 and the value is 30 seconds; for "30s", used is 2 of 3
            // characters and nullopt follows. stoll throws for "abc" or an out-of-range value, and
            // the catch turns that into nullopt.
            const long long value = std::stoll(text, &used);
            if (used == text.size()) return std::chrono::seconds(value);
        } catch (const std::exception&) {
        }
    }
    return std::nullopt;
}

}  // namespace

void refused(const nlohmann::json& reply, const std::string& error) {
    // The error code itself comes from the service, so it is filtered just like the description.
    std::string detail = printable_utf8(error);
    if (const std::string description = text_field(reply, "error_description"); !description.empty())
        detail += " (" + printable_utf8(description) + ")";
    throw OAuthError(OAuthFailure::service, detail);
}

Tokens tokens_of(const nlohmann::json& reply) {
    Tokens tokens{text_field(reply, "access_token"), text_field(reply, "refresh_token")};
    // Only the access token is required; a reply without refresh_token still succeeds with that
    // token empty.
    if (tokens.access_token.empty()) refused(reply, "odpoveď bez prístupového tokenu");
    return tokens;
}

DeviceAuthorization device_authorization_of(const nlohmann::json& reply) {
    // An error reply is checked first, so the service's own error wins over the generic message
    // about an incomplete reply.
    if (const std::string error = text_field(reply, "error"); !error.empty()) refused(reply, error);
    DeviceAuthorization a;
    a.device_code = text_field(reply, "device_code");
    a.user_code = printable_utf8(text_field(reply, "user_code"));
    // Google names the address "verification_url".
    a.verification_uri = printable_utf8(text_field(reply, "verification_uri"));
    if (a.verification_uri.empty()) a.verification_uri = printable_utf8(text_field(reply, "verification_url"));
    // The complete address is optional and is not part of the check below.
    a.verification_uri_complete = printable_utf8(text_field(reply, "verification_uri_complete"));
    if (a.device_code.empty() || a.user_code.empty() || a.verification_uri.empty())
        refused(reply, "neúplná odpoveď na žiadosť o kód");
    a.expires_in = seconds_field(reply, "expires_in").value_or(a.expires_in);
    // A reply with interval 0 gives a 1 second interval. A missing interval keeps the default,
    // which is still clamped.
    a.interval = std::max(kShortestPollInterval, seconds_field(reply, "interval").value_or(a.interval));
    return a;
}

}  // namespace tripdesk::mail
