// The logic headers come before Qt's: Qt defines `slots` as a macro.
#include "export/ui/mail_problem_box.h"
#include "export/ui/mail_sign_in_texts.h"

#include "app/ui/desktop.h"
#include "app/ui/frm_main.h"

namespace tripdesk::ui {

namespace {

const char* address_problem_id(mail::AddressProblem::Kind kind) {
    switch (kind) {
        case mail::AddressProblem::no_recipient: return "msg_mail_no_recipient";
        case mail::AddressProblem::bad_recipient: return "msg_mail_bad_recipient";
        case mail::AddressProblem::no_sender: return "msg_mail_no_sender";
        case mail::AddressProblem::bad_sender: return "msg_mail_bad_sender";
    }
    return "msg_mail_no_recipient";
}

QString address_problem_text(Tfrm_main& main, const mail::AddressProblem& problem) {
    QString text = main.text("Tfrm_main", address_problem_id(problem.kind));
    if (text.contains("%1")) text = text.arg(QString::fromStdString(problem.address));
    return text;
}

}  // namespace

void tell_mail_problem(Tfrm_main& main, const mail::MailOutcome& outcome) {
    if (outcome.sign_in_needed) {
        main.desktop().warning(&main, main.windowTitle(),
                               sign_in_failure_text(*outcome.sign_in_needed, "", main.active_language()));
    } else if (outcome.address_problem) {
        main.desktop().warning(&main, main.windowTitle(), address_problem_text(main, *outcome.address_problem));
    }
}

}  // namespace tripdesk::ui
