/*
 * Converts the mail sign-in settings between text and enums, and supplies what each sign-in
 * service needs. Text is compared without regard to case. Provider parsing walks kProviders and
 * compares against oauth_provider_name, so each provider's text is written in one place.
 * oauth_endpoints builds the fixed device-code URL, token URL and scope for Microsoft (with the
 * tenant) and Google, and passes a custom service's configured values through unchanged.
 * smtp_preset gives the matching SMTP host and port for the two fixed services.
 */
#include "export/mail/oauth_provider.h"

#include <strings.h>

namespace tripdesk::mail {

namespace {

bool same_text(std::string_view a, std::string_view b) {
    // The size check comes first, so strncasecmp never reads past the shorter text. For example,
    // "OAuth2" matches "oauth2" but "oauth" does not.
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

constexpr OAuthProvider kProviders[] = {OAuthProvider::microsoft, OAuthProvider::google, OAuthProvider::custom};

}  // namespace

AuthMethod parse_auth_method(std::string_view text) {
    // Anything but "oauth2" in some case gives the password login, including empty or misspelt
    // text.
    return same_text(text, auth_method_name(AuthMethod::oauth2)) ? AuthMethod::oauth2 : AuthMethod::password;
}

const char* auth_method_name(AuthMethod method) { return method == AuthMethod::oauth2 ? "oauth2" : "password"; }

std::optional<OAuthProvider> parse_oauth_provider(std::string_view text) {
    // Each known provider's own name is tried in turn, so an unlisted enum value can never be
    // produced.
    for (const OAuthProvider p : kProviders)
        if (same_text(text, oauth_provider_name(p))) return p;
    return std::nullopt;
}

const char* oauth_provider_name(OAuthProvider provider) {
    switch (provider) {
        case OAuthProvider::microsoft: return "microsoft";
        case OAuthProvider::google: return "google";
        case OAuthProvider::custom: return "custom";
    }
    // This is reached only for a value outside the three enumerators.
    return "custom";
}

OAuthEndpoints oauth_endpoints(const OAuthConfig& config) {
    switch (config.provider) {
        case OAuthProvider::microsoft: {
            const std::string base = "https://login.microsoftonline.com/" +
                                     (config.tenant.empty() ? std::string(kDefaultMicrosoftTenant) : config.tenant) +
                                     "/oauth2/v2.0/";
            return {base + "devicecode", base + "token", "https://outlook.office.com/SMTP.Send offline_access"};
        }
        case OAuthProvider::google:
            return {"https://oauth2.googleapis.com/device/code", "https://oauth2.googleapis.com/token",
                    "https://mail.google.com/"};
        case OAuthProvider::custom:
            break;
    }
    // The custom keys are passed on as written; nothing here checks whether they are empty.
    return {config.device_endpoint, config.token_endpoint, config.scope};
}

std::optional<SmtpPreset> smtp_preset(OAuthProvider provider) {
    switch (provider) {
        case OAuthProvider::microsoft: return SmtpPreset{"smtp.office365.com", 587};
        case OAuthProvider::google: return SmtpPreset{"smtp.gmail.com", 587};
        case OAuthProvider::custom: break;
    }
    // A custom service has no known server, so the caller must take the host and port from its own
    // settings.
    return std::nullopt;
}

}  // namespace tripdesk::mail
