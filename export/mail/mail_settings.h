#pragma once
// The settings of the mail runs, taken from the program's settings object;
// the program and the command line both use these.
#include <memory>
#include <optional>
#include <string>

#include "export/mail/email_delivery.h"
#include "export/mail/oauth_provider.h"
#include "settings/secret_store.h"
#include "settings/settings.h"

namespace tripdesk::mail {

// [EMAIL]: server, port, login, recipients, sender, signature. The password
// is the secret store's when the settings hold none; with Auth=oauth2 each
// message signs in with an access token from the stored refresh token. The
// store is read only when a message goes out.
MailSettings mail_settings(const app::Settings& settings, std::shared_ptr<app::SecretStore> secrets);

// [EMAIL] OAuthProvider, OAuthClientId, OAuthTenant, OAuthDeviceEndpoint,
// OAuthTokenEndpoint, OAuthScope and CaFile. An unknown provider is the
// custom one, so its own endpoints (none) stop the sign-in with a clear error.
OAuthConfig oauth_config(const app::Settings& settings);

// The e-mail copy of a written logbook, KML or GPX file, sent when its option
// (EmailKJ, EmailKML, EmailGPX) is on; nullopt when the option is off.
std::optional<MailOutcome> send_copy_when_enabled(ExportCopy kind, const app::Settings& settings,
                                                  std::shared_ptr<app::SecretStore> secrets,
                                                  const MailContext& context, const std::string& file,
                                                  Progress& progress);

}  // namespace tripdesk::mail
