/*
 * Runs the frame shared by the single-file menu exports: it checks the selection, asks for the
 * target name, then runs the export's job and the optional e-mail copy as one job behind the
 * progress panel. Mail settings and context are gathered before the job starts; the mail outcome
 * or any error is shown after it ends.
 */
#include "export/ui/file_export_menu.h"

#include <QWidget>

#include <filesystem>
#include <optional>

#include "export/ui/email_grid_rows.h"
#include "export/ui/mail_problem_box.h"
#include "ui/desktop.h"
#include "ui/save_dialog_folder.h"

namespace tripdesk::ui {

void run_file_export_menu(Shell& shell, const FileExportMenu& menu) {
    QWidget* main = shell.main_window();
    const auto rows = shell.selected_days();
    if (rows.empty()) {
        shell.desktop().information(main, QString(), shell.text("Tfrm_main", "msg_no_trips"));
        return;
    }
    const QString chosen =
        shell.desktop().save_file(main, {.folder = save_dialog_folder(menu.folder),
                                         .proposed_name = QString::fromStdString(shell.VratNazovVyb(true) + menu.extension),
                                         .filter = menu.filter});
    // A cancelled dialog writes nothing and sends nothing.
    if (chosen.isEmpty()) return;

    // prepare runs now, before the panel opens; the job it returns runs only inside run_job.
    const std::function<std::string(Progress&)> write = menu.prepare(rows, chosen.toStdString());
    std::optional<mail::MailSettings> mail_settings;
    mail::MailContext mail_context_of_copy;
    if (menu.email_copy) {
        mail_settings = window_mail_settings(shell);
        mail_context_of_copy = mail_context(shell);
        mail_context_of_copy.period = shell.VratNazovVyb(false);
    }
    const std::unique_ptr<Progress> progress = shell.progress(GridDuringProgress::hidden);
    try {
        std::optional<mail::MailOutcome> mailed;
        shell.run_job(*progress, [&](Progress& worker) {
            const std::string written = write(worker);
            // A job that returns a path with no file behind it sends no copy.
            if (mail_settings && std::filesystem::exists(written))
                mailed = mail::send_export_copy(menu.kind, *mail_settings, mail_context_of_copy, written, worker);
        });
        // Reached only when run_job returns normally; when no copy was attempted, mailed stays
        // empty and nothing is shown.
        if (mailed) tell_mail_problem(shell, *mailed);
    } catch (const std::exception& e) {
        shell.desktop().critical(main, QString(), QString::fromUtf8(e.what()));
    }
    progress->position(3);
    progress->pause(400);
}

}  // namespace tripdesk::ui
