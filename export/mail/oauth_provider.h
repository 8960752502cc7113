#pragma once
// The mail sign-in services: Microsoft 365, Google, or any other service
// that offers the OAuth 2.0 device authorisation grant, with the SMTP server
// and scope each one needs.
#include <optional>
#include <string>
#include <string_view>

namespace tripdesk::mail {

// [EMAIL] Auth: "password" (the default) or "oauth2".
enum class AuthMethod { password, oauth2 };
// "oauth2" in any case gives oauth2; every other text the password login.
AuthMethod parse_auth_method(std::string_view text);
const char* auth_method_name(AuthMethod method);

// [EMAIL] OAuthProvider: "microsoft", "google" or "custom".
enum class OAuthProvider { microsoft, google, custom };
// Any case; an unknown text gives nullopt.
std::optional<OAuthProvider> parse_oauth_provider(std::string_view text);
const char* oauth_provider_name(OAuthProvider provider);

// The [EMAIL] keys of the sign-in.
struct OAuthConfig {
    OAuthProvider provider = OAuthProvider::microsoft;
    // OAuthProvider as written when it names no known service; the sign-in
    // refuses to start with it.
    std::string unknown_provider;
    std::string client_id;        // OAuthClientId: the registration with the service
    std::string tenant;           // OAuthTenant (Microsoft): directory ID or domain
    std::string device_endpoint;  // OAuthDeviceEndpoint (custom)
    std::string token_endpoint;   // OAuthTokenEndpoint (custom)
    std::string scope;            // OAuthScope (custom)
    std::string ca_file;          // trusted besides the system's certificates
};

// Microsoft's tenant when OAuthTenant is empty: any work or school account.
inline constexpr const char* kDefaultMicrosoftTenant = "organizations";

struct OAuthEndpoints {
    std::string device_authorization;
    std::string token;
    std::string scope;
};

// The endpoints and scope of the configured service: fixed for Microsoft
// (with the tenant) and Google, the custom keys otherwise.
OAuthEndpoints oauth_endpoints(const OAuthConfig& config);

// The SMTP server a service's accounts send through: STARTTLS on port 587.
struct SmtpPreset {
    const char* host;
    int port;
};
// nullopt for a custom service.
std::optional<SmtpPreset> smtp_preset(OAuthProvider provider);

}  // namespace tripdesk::mail
