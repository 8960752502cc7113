#pragma once
// A message that did not go out for a reason the user must fix in the
// settings is not only a status line: the window says it in a box, in the
// active language.
#include "export/mail/email_delivery.h"

namespace tripdesk::ui {

class Shell;

// Says in a message box over the main window why nothing went out when the
// user must sign in (again) or the recipients or the sender are missing or
// unusable; nothing for any other outcome.
void tell_mail_problem(Shell& shell, const mail::MailOutcome& outcome);

}  // namespace tripdesk::ui
