/*
 * Runs the one-time device sign-in that stores a refresh token, and turns that token into an
 * access token before each message.
 */
#include "export/mail/mail_sign_in.h"

#include "export/mail/oauth_error.h"

namespace tripdesk::mail {

void sign_in(const OAuthConfig& config, app::SecretStore& secrets, const ShowDeviceCode& show, const PollWait& wait,
             Progress& progress) {
    OAuthClient client(config, progress);
    const DeviceAuthorization authorization = client.start_device_authorization();
    show(authorization);
    const Tokens tokens = client.poll_for_tokens(authorization, wait);
    // Only a completed poll reaches this line. A cancel or failure throws earlier and leaves the
    // stored token as it was.
    secrets.save(app::Secret::oauth_refresh_token, tokens.refresh_token);
}

OAuthAccessTokens::OAuthAccessTokens(OAuthConfig config, std::shared_ptr<app::SecretStore> secrets)
    : config_(std::move(config)), secrets_(std::move(secrets)) {}

std::string OAuthAccessTokens::access_token(Progress& progress) {
    // The client is built first, so a settings error is thrown before a missing refresh token is
    // noticed.
    OAuthClient client(config_, progress);
    const auto refresh_token = secrets_->load(app::Secret::oauth_refresh_token);
    if (!refresh_token) throw OAuthError(OAuthFailure::not_signed_in);
    const Tokens tokens = client.refresh(*refresh_token);
    if (!tokens.refresh_token.empty() && tokens.refresh_token != *refresh_token)
        secrets_->save(app::Secret::oauth_refresh_token, tokens.refresh_token);
    return tokens.access_token;
}

}  // namespace tripdesk::mail
