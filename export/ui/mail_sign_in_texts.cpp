// The logic headers come before Qt's: Qt defines `slots` as a macro.
#include "export/ui/mail_sign_in_texts.h"

#include "ui/captions.h"

namespace tripdesk::ui {

namespace {

const char* sign_in_failure_id(mail::OAuthFailure failure) {
    switch (failure) {
        case mail::OAuthFailure::not_signed_in: return "not_signed_in";
        case mail::OAuthFailure::sign_in_expired: return "sign_in_expired";
        case mail::OAuthFailure::code_expired: return "code_expired";
        case mail::OAuthFailure::denied: return "denied";
        case mail::OAuthFailure::cancelled: return "cancelled";
        case mail::OAuthFailure::service: return "service";
        case mail::OAuthFailure::connection: return "connection";
        case mail::OAuthFailure::settings: return "settings";
    }
    return "";
}

}  // namespace

QString sign_in_text(const char* id, int language_number) { return window_text("Tfrm_setprg", id, language_number); }

QString sign_in_failure_text(mail::OAuthFailure failure, const std::string& detail, int language_number) {
    QString text = sign_in_text(sign_in_failure_id(failure), language_number);
    if (!detail.empty()) text += ": " + QString::fromStdString(detail);
    return text;
}

}  // namespace tripdesk::ui
