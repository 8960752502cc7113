#include "export/mail/oauth_error.h"

namespace tripdesk::mail {

namespace {

std::string full_text(OAuthFailure failure, const std::string& detail) {
    return detail.empty() ? oauth_failure_text(failure) : std::string(oauth_failure_text(failure)) + ": " + detail;
}

}  // namespace

const char* oauth_failure_text(OAuthFailure failure) {
    switch (failure) {
        case OAuthFailure::not_signed_in:
            return "K e-mailovému účtu ešte nie ste prihlásený. Prihláste sa: Možnosti → Ostatné nastavenia "
                   "programu → Prihlásiť ..., alebo príkaz „tripdesk mail login“.";
        case OAuthFailure::sign_in_expired:
            return "Prihlásenie k e-mailovému účtu už neplatí (bolo odvolané alebo vypršalo), prihláste sa znova: "
                   "Možnosti → Ostatné nastavenia programu → Prihlásiť ..., alebo príkaz „tripdesk mail login“.";
        case OAuthFailure::code_expired:
            return "Platnosť kódu vypršala skôr, ako bolo prihlásenie potvrdené. Skúste to znova.";
        case OAuthFailure::denied: return "Prihlásenie bolo odmietnuté.";
        case OAuthFailure::cancelled: return "Prihlásenie bolo zrušené.";
        case OAuthFailure::service: return "Služba prihlásenia odmietla požiadavku";
        case OAuthFailure::connection: return "Spojenie so službou prihlásenia zlyhalo";
        case OAuthFailure::settings: return "Prihláseniu chýba nastavenie";
    }
    return "";
}

OAuthError::OAuthError(OAuthFailure failure, std::string detail)
    : std::runtime_error(full_text(failure, detail)), failure_(failure), detail_(std::move(detail)) {}

}  // namespace tripdesk::mail
