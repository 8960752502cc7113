/*
 * Maps each sign-in failure to its constant text and builds the exception that carries it.
 */
#include "export/mail/oauth_error.h"

namespace tripdesk::mail {

const TextId& oauth_failure_id(OAuthFailure failure) {
    switch (failure) {
        case OAuthFailure::not_signed_in: return kNotSignedInText;
        case OAuthFailure::sign_in_expired: return kSignInExpiredText;
        case OAuthFailure::code_expired: return kCodeExpiredText;
        case OAuthFailure::denied: return kSignInDeniedText;
        case OAuthFailure::cancelled: return kSignInCancelledText;
        case OAuthFailure::service: return kServiceRefusedText;
        case OAuthFailure::connection: return kServiceConnectionText;
        case OAuthFailure::settings: return kSignInSettingText;
    }
    // Reached only for a value outside the enumeration.
    return kServiceRefusedText;
}

const char* oauth_failure_text(OAuthFailure failure) { return oauth_failure_id(failure).slovak; }

Text oauth_failure_message(OAuthFailure failure, const std::string& detail) {
    const TextId& id = oauth_failure_id(failure);
    // Example: settings with the detail "OAuthClientId" gives "Prihláseniu chýba nastavenie:
    // OAuthClientId".
    return detail.empty() ? Text(id) : Text(kFailureWithDetailText, id, detail);
}

// The base is built from the parameter before detail_ takes it by move. text_ must therefore read
// detail_, because the moved-from parameter no longer holds the detail.
OAuthError::OAuthError(OAuthFailure failure, std::string detail)
    : std::runtime_error(oauth_failure_message(failure, detail).slovak()),
      failure_(failure),
      detail_(std::move(detail)),
      text_(oauth_failure_message(failure, detail_)) {}

}  // namespace tripdesk::mail
