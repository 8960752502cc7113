#pragma once
// The mail sign-in's texts in the active language (the Tfrm_setprg table of
// app/languages.cpp), for the settings window and for the main window's
// mail handlers.
#include <QString>

#include <string>

#include "export/mail/oauth_error.h"

namespace tripdesk::ui {

// A text of the sign-in by its id in the window's table.
QString sign_in_text(const char* id, int language_number);

// A failure's text (its Slovak text is the mail logic's own) with the
// service's untranslated detail ("invalid_client (...)").
QString sign_in_failure_text(mail::OAuthFailure failure, const std::string& detail, int language_number);

}  // namespace tripdesk::ui
