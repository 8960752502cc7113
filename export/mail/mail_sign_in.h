#pragma once
// Signing in to the mail account once, and the access tokens of each
// sending after that; the refresh token lives in the secret store.
#include <functional>
#include <memory>

#include "export/mail/access_token_source.h"
#include "export/mail/oauth_client.h"
#include "settings/secret_store.h"

namespace tripdesk::mail {

// Shows the user the verification address and the user code.
using ShowDeviceCode = std::function<void(const DeviceAuthorization&)>;

// The device authorisation grant from the first request to the stored
// refresh token. Throws OAuthError; IoError when the token cannot be stored.
void sign_in(const OAuthConfig& config, app::SecretStore& secrets, const ShowDeviceCode& show, const PollWait& wait,
             Progress& progress);

// One fresh access token per message, from the stored refresh token; a
// refresh token the service replaces is stored at once.
class OAuthAccessTokens final : public AccessTokenSource {
public:
    OAuthAccessTokens(OAuthConfig config, std::shared_ptr<app::SecretStore> secrets);
    std::string access_token(Progress& progress) override;

private:
    OAuthConfig config_;
    std::shared_ptr<app::SecretStore> secrets_;
};

}  // namespace tripdesk::mail
