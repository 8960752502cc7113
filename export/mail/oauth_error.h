#pragma once
// Failures of the mail sign-in. The text is Slovak and never holds a token.
#include <stdexcept>
#include <string>

namespace tripdesk::mail {

enum class OAuthFailure {
    not_signed_in,    // no refresh token is stored
    sign_in_expired,  // the service no longer accepts the refresh token (revoked, expired)
    code_expired,     // the user code ran out before the user confirmed it
    denied,           // the user refused the sign-in
    cancelled,        // the user stopped the waiting
    service,          // any other refusal of the service (unknown client, wrong scope, ...)
    connection,       // no connection, TLS failure, a reply that is no token reply
    settings,         // the sign-in settings are incomplete
};

// Where the user signs in; appended to the texts that ask for it.
inline constexpr const char* kSignInHint =
    "Prihlásenie: Možnosti → Ostatné nastavenia programu → Prihlásiť ..., alebo príkaz „tripdesk mail login“.";

class OAuthError : public std::runtime_error {
public:
    OAuthError(OAuthFailure failure, const std::string& text) : std::runtime_error(text), failure_(failure) {}
    OAuthFailure failure() const { return failure_; }
    // Signing in again (in the window or with `tripdesk mail login`) is what helps.
    bool needs_sign_in() const {
        return failure_ == OAuthFailure::not_signed_in || failure_ == OAuthFailure::sign_in_expired;
    }

private:
    OAuthFailure failure_;
};

}  // namespace tripdesk::mail
