/*
 * Builds the mail configuration from the settings object. mail_settings copies the [EMAIL] values
 * into a MailSettings and attaches an OAuth token source only for Auth=oauth2. oauth_config
 * gathers the sign-in values. send_copy_when_enabled checks the export's option before building
 * either one and sending.
 */
#include "export/mail/mail_settings.h"

#include "export/mail/mail_sign_in.h"

namespace tripdesk::mail {

MailSettings mail_settings(const app::Settings& settings, std::shared_ptr<app::SecretStore> secrets) {
    const auto& e = settings.email;
    MailSettings m;
    m.server.host = e.Host;
    m.server.port = e.Port;
    m.server.security = parse_smtp_security(e.Security);
    m.server.username = e.Username;
    m.server.password = e.Password;
    m.server.ca_file = e.CaFile;
    if (parse_auth_method(e.Auth) == AuthMethod::oauth2)
        m.oauth = std::make_shared<OAuthAccessTokens>(oauth_config(settings), secrets);
    m.secrets = std::move(secrets);
    m.address = e.Address;
    m.sender = e.Sender;
    m.signature = e.Signature;
    return m;
}

OAuthConfig oauth_config(const app::Settings& settings) {
    const auto& e = settings.email;
    OAuthConfig c;
    const auto provider = parse_oauth_provider(e.OAuthProvider);
    c.provider = provider.value_or(OAuthProvider::custom);
    // An empty setting is the custom provider with no error. Only a non-empty name that fails to
    // parse is kept, so that OAuthClient can refuse it.
    if (!provider && !e.OAuthProvider.empty()) c.unknown_provider = e.OAuthProvider;
    c.client_id = e.OAuthClientId;
    c.tenant = e.OAuthTenant;
    c.device_endpoint = e.OAuthDeviceEndpoint;
    c.token_endpoint = e.OAuthTokenEndpoint;
    c.scope = e.OAuthScope;
    c.ca_file = e.CaFile;
    return c;
}

std::optional<MailOutcome> send_copy_when_enabled(ExportCopy kind, const app::Settings& settings,
                                                  std::shared_ptr<app::SecretStore> secrets,
                                                  const MailContext& context, const std::string& file,
                                                  Progress& progress) {
    const auto& e = settings.frm_setexp;
    // Any kind other than logbook and kml reads EmailGPX.
    const bool enabled = kind == ExportCopy::logbook ? e.EmailKJ : kind == ExportCopy::kml ? e.EmailKML : e.EmailGPX;
    if (!enabled) return std::nullopt;
    return send_export_copy(kind, mail_settings(settings, std::move(secrets)), context, file, progress);
}

}  // namespace tripdesk::mail
