// "Poslať vybrané jazdy emailom": the day files of the selection with their
// notes by e-mail.
// The logic headers come before Qt's: Qt defines `slots` as a macro.
#include "export/ui/email_grid_rows.h"

#include <QWidget>

#include <optional>

#include "export/ui/export_menus.h"
#include "export/ui/mail_problem_box.h"
#include "ui/desktop.h"
#include "ui/shell.h"

namespace tripdesk::ui {

void men_emailClick(Shell& shell) {
    const auto rows = selected_day_file_rows(shell);
    if (rows.empty()) {
        QWidget* main = shell.main_window();
        shell.desktop().information(main, main->windowTitle(), shell.text("Tfrm_main", "msg_no_trips"));
        return;
    }
    const mail::MailSettings settings = window_mail_settings(shell);
    const mail::MailContext context = mail_context(shell);
    const std::string drive = shell.current_drive();
    std::optional<mail::MailOutcome> outcome;
    {
        const std::unique_ptr<Progress> progress = shell.progress(GridDuringProgress::hidden);
        shell.run_job(*progress, [&](Progress& worker) {
            outcome = mail::send_day_files(settings, context, drive, rows, worker);
        });
    }
    if (outcome) tell_mail_problem(shell, *outcome);
}

}  // namespace tripdesk::ui
