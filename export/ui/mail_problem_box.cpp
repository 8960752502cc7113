// The logic headers come before Qt's: Qt defines `slots` as a macro.
#include "export/ui/mail_problem_box.h"
#include "export/ui/mail_sign_in_texts.h"

#include "ui/desktop.h"
#include "ui/shell.h"

namespace tripdesk::ui {

namespace {

// Gives each address problem kind its text id in the Tfrm_main table; the return after the switch
// covers a kind value outside the four cases, so some id always comes back.
const char* address_problem_id(mail::AddressProblem::Kind kind) {
    switch (kind) {
        case mail::AddressProblem::no_recipient: return "msg_mail_no_recipient";
        case mail::AddressProblem::bad_recipient: return "msg_mail_bad_recipient";
        case mail::AddressProblem::no_sender: return "msg_mail_no_sender";
        case mail::AddressProblem::bad_sender: return "msg_mail_bad_sender";
    }
    return "msg_mail_no_recipient";
}

// The address goes into %1 only when the translated text has that placeholder, so a text without
// it shows unchanged instead of getting an argument it has no place for.
QString address_problem_text(const Shell& shell, const mail::AddressProblem& problem) {
    QString text = shell.text("Tfrm_main", address_problem_id(problem.kind));
    if (text.contains("%1")) text = text.arg(QString::fromStdString(problem.address));
    return text;
}

}  // namespace

void tell_mail_problem(Shell& shell, const mail::MailOutcome& outcome) {
    QWidget* main = shell.main_window();
    // A needed sign-in comes first: when the outcome carries both it and an address problem, only
    // the sign-in box shows. The failure text gets an empty detail.
    if (outcome.sign_in_needed) {
        shell.desktop().warning(main, main->windowTitle(),
                                sign_in_failure_text(*outcome.sign_in_needed, "", shell.active_language()));
    } else if (outcome.address_problem) {
        shell.desktop().warning(main, main->windowTitle(), address_problem_text(shell, *outcome.address_problem));
    }
}

}  // namespace tripdesk::ui
