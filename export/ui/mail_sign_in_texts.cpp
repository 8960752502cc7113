// The logic headers come before Qt's: Qt defines `slots` as a macro.
#include "export/ui/mail_sign_in_texts.h"

#include "ui/captions.h"

namespace tripdesk::ui {

QString sign_in_text(const char* id, int language_number) { return window_text("Tfrm_setprg", id, language_number); }

QString sign_in_failure_text(mail::OAuthFailure failure, const std::string& detail, int language_number) {
    return program_text("Tfrm_setprg", mail::oauth_failure_message(failure, detail), language_number);
}

}  // namespace tripdesk::ui
