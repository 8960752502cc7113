#pragma once
// The mail sign-in's texts in the active language (the Tfrm_setprg table of
// app/languages.cpp), for the settings window and for the main window's
// mail handlers.
#include <QString>

#include <string>

#include "export/mail/email_delivery.h"
#include "export/mail/oauth_error.h"

class Tfrm_main;

namespace tripdesk::ui {

// A text of the sign-in by its id in the window's table.
QString sign_in_text(const char* id, int language_number);

// A failure's text (its Slovak text is the mail logic's own) with the
// service's untranslated detail ("invalid_client (...)").
QString sign_in_failure_text(mail::OAuthFailure failure, const std::string& detail, int language_number);

// After a message that did not go out because the user must sign in
// (again): says so in a message box over the main window.
void tell_when_sign_in_needed(Tfrm_main& main, const mail::MailOutcome& outcome);

}  // namespace tripdesk::ui
