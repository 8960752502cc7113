#pragma once
// The OAuth 2.0 device authorisation grant and the refresh of access tokens
// against the configured sign-in service. Signing in: ask for a device code,
// show the user the verification address and the user code, then poll the
// token endpoint at the interval the service asks for until the user has
// confirmed in a browser. Sending: trade the refresh token for an access
// token right before each message.
#include <chrono>
#include <functional>
#include <string>

#include "common/progress.h"
#include "export/mail/oauth_provider.h"

namespace tripdesk::mail {

struct DeviceAuthorization {
    std::string device_code;                // sent back while polling, never shown
    std::string user_code;                  // what the user types in
    std::string verification_uri;           // where the user types it
    std::string verification_uri_complete;  // the address with the code in it, when the service gives one
    std::chrono::seconds expires_in{900};   // the code's lifetime
    std::chrono::seconds interval{5};       // the wait between two polls
};

struct Tokens {
    std::string access_token;
    std::string refresh_token;  // empty when the service sent none
};

// Waits the given time between two polls; false when the user cancelled.
// The command line sleeps, the window keeps its messages running, tests
// record the waits.
using PollWait = std::function<bool(std::chrono::seconds)>;

class OAuthClient {
public:
    // Throws OAuthError (settings) when the client ID, an endpoint or the
    // scope is missing, or the tenant is no plain name.
    OAuthClient(const OAuthConfig& config, Progress& progress);

    DeviceAuthorization start_device_authorization();

    // Polls until the user confirmed and returns the tokens, which then hold
    // a refresh token. "authorization_pending" polls again, "slow_down" adds
    // five seconds to the interval; the code's lifetime ends the polling.
    Tokens poll_for_tokens(const DeviceAuthorization& authorization, const PollWait& wait);

    // A fresh access token; the reply's refresh token when the service
    // replaces it. "invalid_grant" means the user must sign in again.
    Tokens refresh(const std::string& refresh_token);

private:
    OAuthConfig config_;
    OAuthEndpoints endpoints_;
    Progress& progress_;
};

}  // namespace tripdesk::mail
