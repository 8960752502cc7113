#pragma once
// Failures of the mail sign-in. Each failure's text is a constant (the
// command line prints its Slovak, the windows look it up in their tables)
// and never holds a token.
#include <stdexcept>
#include <string>

#include "common/text.h"

namespace tripdesk::mail {

enum class OAuthFailure {
    not_signed_in,    // no refresh token is stored
    sign_in_expired,  // the service no longer accepts the refresh token (revoked, expired)
    code_expired,     // the user code ran out before the user confirmed it
    denied,           // the user refused the sign-in
    cancelled,        // the user stopped the waiting
    service,          // any other refusal of the service (unknown client, wrong scope, ...)
    connection,       // no connection, TLS failure, a reply that is no token reply
    settings,         // a sign-in setting is missing or unusable
};

// The text of each failure without its detail.
inline constexpr TextId kNotSignedInText{
    "not_signed_in",
    "K e-mailovému účtu ešte nie ste prihlásený. Prihláste sa: Možnosti → Ostatné nastavenia programu → "
    "Prihlásiť ..., alebo príkaz „tripdesk mail login“."};
inline constexpr TextId kSignInExpiredText{
    "sign_in_expired",
    "Prihlásenie k e-mailovému účtu už neplatí (bolo odvolané alebo vypršalo), prihláste sa znova: "
    "Možnosti → Ostatné nastavenia programu → Prihlásiť ..., alebo príkaz „tripdesk mail login“."};
inline constexpr TextId kCodeExpiredText{"code_expired",
                                         "Platnosť kódu vypršala skôr, ako bolo prihlásenie potvrdené. Skúste to znova."};
inline constexpr TextId kSignInDeniedText{"denied", "Prihlásenie bolo odmietnuté."};
inline constexpr TextId kSignInCancelledText{"cancelled", "Prihlásenie bolo zrušené."};
inline constexpr TextId kServiceRefusedText{"service", "Služba prihlásenia odmietla požiadavku"};
inline constexpr TextId kServiceConnectionText{"connection", "Spojenie so službou prihlásenia zlyhalo"};
inline constexpr TextId kSignInSettingText{"settings", "Prihláseniu chýba nastavenie"};
// A failure with its detail: "%s" the failure's text, then the detail.
inline constexpr TextId kFailureWithDetailText{"oauth_failure_detail", "%s: %s"};

const TextId& oauth_failure_id(OAuthFailure failure);
const char* oauth_failure_text(OAuthFailure failure);
// The failure's text followed by the detail, when there is one.
Text oauth_failure_message(OAuthFailure failure, const std::string& detail);

class OAuthError : public std::runtime_error {
public:
    // `detail`: what the text cannot know, untranslated: the service's error
    // code and description, the connection's error, the setting's key.
    explicit OAuthError(OAuthFailure failure, std::string detail = {});
    OAuthFailure failure() const { return failure_; }
    const std::string& detail() const { return detail_; }
    // The failure's text with the detail, as what() says it in Slovak.
    const Text& text() const { return text_; }
    // Signing in (again), in the window or with `tripdesk mail login`, helps.
    bool needs_sign_in() const {
        return failure_ == OAuthFailure::not_signed_in || failure_ == OAuthFailure::sign_in_expired;
    }

private:
    OAuthFailure failure_;
    std::string detail_;
    Text text_;
};

}  // namespace tripdesk::mail
