#include "export/mail/oauth_error.h"

namespace tripdesk::mail {

namespace {

Text full_text(OAuthFailure failure, const std::string& detail) {
    const TextId& id = oauth_failure_id(failure);
    return detail.empty() ? Text(id) : Text(kFailureWithDetailText, id, detail);
}

}  // namespace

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
    return kServiceRefusedText;
}

const char* oauth_failure_text(OAuthFailure failure) { return oauth_failure_id(failure).slovak; }

OAuthError::OAuthError(OAuthFailure failure, std::string detail)
    : std::runtime_error(full_text(failure, detail).slovak()),
      failure_(failure),
      detail_(std::move(detail)),
      text_(full_text(failure, detail_)) {}

}  // namespace tripdesk::mail
