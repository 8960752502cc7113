// The logic headers come before Qt's: Qt defines `slots` as a macro.
#include "export/ui/email_export_copy.h"
#include "export/ui/email_grid_rows.h"
#include "export/ui/mail_problem_box.h"

#include "ui/shell.h"

namespace tripdesk::ui {

void send_export_copy(Shell& shell, const WrittenExport& written, Progress& progress) {
    mail::MailContext context = mail_context(shell);
    context.period = written.selection_name;
    tell_mail_problem(
        shell, mail::send_export_copy(written.kind, window_mail_settings(shell), context, written.path, progress));
}

}  // namespace tripdesk::ui
