/*
 * Talks to the sign-in service through post_form. The constructor rejects unusable settings,
 * start_device_authorization asks for the user code, poll_for_tokens repeats the token request
 * until the user confirms, and refresh trades a stored refresh token for an access token. Each
 * instance holds a copy of the configuration, the endpoints derived from it, and a reference to
 * the caller's Progress, which must outlive it.
 */
#include "export/mail/oauth_client.h"

#include <algorithm>

#include "common/printable_utf8.h"
#include "export/mail/oauth_error.h"
#include "export/mail/oauth_http.h"
#include "export/mail/oauth_reply.h"

namespace tripdesk::mail {

namespace {

constexpr const char* kDeviceCodeGrant = "urn:ietf:params:oauth:grant-type:device_code";
constexpr std::chrono::seconds kSlowDownStep{5};

// Lists the allowed tenant characters. An empty text counts as plain, since all_of holds over no
// characters.
bool plain_name(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
               c == '_';
    });
}

}  // namespace

OAuthClient::OAuthClient(const OAuthConfig& config, Progress& progress)
    : config_(config), endpoints_(oauth_endpoints(config)), progress_(progress) {
    // The checks run in this order, so an unknown provider is reported before any missing value.
    // Each missing value throws with its settings key as the detail.
    if (!config_.unknown_provider.empty())
        throw OAuthError(OAuthFailure::settings,
                         "OAuthProvider=" + printable_utf8(config_.unknown_provider) +
                             " je neznáma služba, známe sú microsoft, google a custom");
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
    return device_authorization_of(reply);
}

Tokens OAuthClient::poll_for_tokens(const DeviceAuthorization& authorization, const PollWait& wait) {
    // The service's interval is never taken below kShortestPollInterval.
    std::chrono::seconds interval = std::max(kShortestPollInterval, authorization.interval);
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
            // A success without a refresh token is of no use for later sending, so it goes to
            // refused with a hint about the offline_access scope.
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
        // Any other error code goes to refused, with the code as its detail.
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
    // invalid_grant is the one refusal the user can fix by signing in again, so it gets its own
    // failure.
    if (error == "invalid_grant") throw OAuthError(OAuthFailure::sign_in_expired);
    if (!error.empty()) refused(reply, error);
    return tokens_of(reply);
}

}  // namespace tripdesk::mail
