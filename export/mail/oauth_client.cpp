#include "export/mail/oauth_client.h"

#include <algorithm>

#include "common/printable_utf8.h"

#include "export/mail/oauth_error.h"
#include "export/mail/oauth_http.h"

namespace tripdesk::mail {

namespace {

constexpr const char* kDeviceCodeGrant = "urn:ietf:params:oauth:grant-type:device_code";
constexpr std::chrono::seconds kSlowDownStep{5};
constexpr std::chrono::seconds kShortestInterval{1};

std::string text_field(const nlohmann::json& json, const char* name) {
    const auto it = json.find(name);
    return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Seconds given as a number or, by some services, as a numeric string.
std::optional<std::chrono::seconds> seconds_field(const nlohmann::json& json, const char* name) {
    const auto it = json.find(name);
    if (it == json.end()) return std::nullopt;
    if (it->is_number_integer()) return std::chrono::seconds(it->get<long long>());
    if (it->is_string()) {
        try {
            size_t used = 0;
            const std::string text = it->get<std::string>();
            const long long value = std::stoll(text, &used);
            if (used == text.size()) return std::chrono::seconds(value);
        } catch (const std::exception&) {
        }
    }
    return std::nullopt;
}

// The service's texts (its error, the user code, the addresses) go onto a
// terminal and into a window, so they pass printable_utf8 first: no control
// character may move the cursor, clear the screen or set a title.
[[noreturn]] void refused(const nlohmann::json& reply, const std::string& error) {
    std::string detail = printable_utf8(error);
    if (const std::string description = text_field(reply, "error_description"); !description.empty())
        detail += " (" + printable_utf8(description) + ")";
    throw OAuthError(OAuthFailure::service, detail);
}

Tokens tokens_of(const nlohmann::json& reply) {
    Tokens tokens{text_field(reply, "access_token"), text_field(reply, "refresh_token")};
    if (tokens.access_token.empty()) refused(reply, "odpoveď bez prístupového tokenu");
    return tokens;
}

bool plain_name(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
               c == '_';
    });
}

}  // namespace

OAuthClient::OAuthClient(const OAuthConfig& config, Progress& progress)
    : config_(config), endpoints_(oauth_endpoints(config)), progress_(progress) {
    const auto missing = [](const char* key) { throw OAuthError(OAuthFailure::settings, key); };
    if (config_.client_id.empty()) missing("OAuthClientId");
    if (endpoints_.device_authorization.empty()) missing("OAuthDeviceEndpoint");
    if (endpoints_.token.empty()) missing("OAuthTokenEndpoint");
    if (endpoints_.scope.empty()) missing("OAuthScope");
    if (config_.provider == OAuthProvider::microsoft && !plain_name(config_.tenant))
        throw OAuthError(OAuthFailure::settings, "OAuthTenant (ID adresára alebo názov domény)");
}

DeviceAuthorization OAuthClient::start_device_authorization() {
    const nlohmann::json reply = post_form(
        endpoints_.device_authorization, {{"client_id", config_.client_id}, {"scope", endpoints_.scope}},
        config_.ca_file, progress_);
    if (const std::string error = text_field(reply, "error"); !error.empty()) refused(reply, error);
    DeviceAuthorization a;
    a.device_code = text_field(reply, "device_code");
    a.user_code = printable_utf8(text_field(reply, "user_code"));
    // Google names the address "verification_url".
    a.verification_uri = printable_utf8(text_field(reply, "verification_uri"));
    if (a.verification_uri.empty()) a.verification_uri = printable_utf8(text_field(reply, "verification_url"));
    a.verification_uri_complete = printable_utf8(text_field(reply, "verification_uri_complete"));
    if (a.device_code.empty() || a.user_code.empty() || a.verification_uri.empty())
        refused(reply, "neúplná odpoveď na žiadosť o kód");
    a.expires_in = seconds_field(reply, "expires_in").value_or(a.expires_in);
    a.interval = std::max(kShortestInterval, seconds_field(reply, "interval").value_or(a.interval));
    return a;
}

Tokens OAuthClient::poll_for_tokens(const DeviceAuthorization& authorization, const PollWait& wait) {
    std::chrono::seconds interval = std::max(kShortestInterval, authorization.interval);
    std::chrono::seconds waited{0};
    while (true) {
        // The code is dead once its lifetime has passed: asking again only
        // earns "expired_token".
        if (waited + interval > authorization.expires_in)
            throw OAuthError(OAuthFailure::code_expired);
        if (!wait(interval)) throw OAuthError(OAuthFailure::cancelled);
        waited += interval;
        const nlohmann::json reply = post_form(endpoints_.token,
                                               {{"grant_type", kDeviceCodeGrant},
                                                {"device_code", authorization.device_code},
                                                {"client_id", config_.client_id}},
                                               config_.ca_file, progress_);
        const std::string error = text_field(reply, "error");
        if (error.empty()) {
            Tokens tokens = tokens_of(reply);
            if (tokens.refresh_token.empty())
                refused(reply, "odpoveď bez obnovovacieho tokenu (rozsah offline_access?)");
            return tokens;
        }
        if (error == "authorization_pending") continue;
        if (error == "slow_down") {
            interval += kSlowDownStep;
            continue;
        }
        if (error == "expired_token") throw OAuthError(OAuthFailure::code_expired);
        if (error == "access_denied") throw OAuthError(OAuthFailure::denied);
        refused(reply, error);
    }
}

Tokens OAuthClient::refresh(const std::string& refresh_token) {
    const nlohmann::json reply = post_form(endpoints_.token,
                                           {{"grant_type", "refresh_token"},
                                            {"refresh_token", refresh_token},
                                            {"client_id", config_.client_id},
                                            {"scope", endpoints_.scope}},
                                           config_.ca_file, progress_);
    const std::string error = text_field(reply, "error");
    if (error == "invalid_grant") throw OAuthError(OAuthFailure::sign_in_expired);
    if (!error.empty()) refused(reply, error);
    return tokens_of(reply);
}

}  // namespace tripdesk::mail
