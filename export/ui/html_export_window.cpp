#include "export/ui/html_export_window.h"

// The logic headers come before Qt's: the day-file reader uses the name
// "slots", which Qt defines as a macro.
#include "app/languages.h"
#include "common/installed_files.h"
#include "common/io_error.h"
#include "export/html/html_export_settings.h"
#include "export/mail/email_delivery.h"
#include "export/ui/email_grid_rows.h"
#include "export/ui/mail_problem_box.h"

#include "ui/desktop.h"
#include "ui/shell.h"

namespace tripdesk::ui {

namespace {

// Opens the converter's result from the window thread: the desktop's
// browser and file browser are the windows' business.
class OpenerOnWindowThread final : public html::Opener {
public:
    explicit OpenerOnWindowThread(html::Opener& opener) : opener_(opener) {}
    void open_page(const std::string& path) override {
        run_on_window_thread([&] { opener_.open_page(path); });
    }
    void open_folder(const std::string& path) override {
        run_on_window_thread([&] { opener_.open_folder(path); });
    }

private:
    html::Opener& opener_;
};

}  // namespace

void GenerujHTML(Shell& shell, const html::TimeWindow& window) {
    QWidget* main = shell.main_window();
    html::HtmlExportJob job;
    job.files = installed_files_beside(shell.program_folder());
    job.drive_folder = shell.current_drive();
    job.vehicle_label = shell.vehicle_label().toStdString();
    for (const SelectedDay& row : shell.selected_days()) job.day_files.push_back(row.day.file);
    job.window = window;
    job.settings = html::html_export_settings(shell.settings());

    const mail::MailSettings mail_settings = window_mail_settings(shell);
    const mail::MailContext mail_context{job.vehicle_label, shell.VratNazovVyb(false),
                                         mail::sending_time_text(shell.desktop().now().toSecsSinceEpoch())};
    html::HtmlExportResult result;
    mail::MailOutcome mailed;
    try {
        const std::unique_ptr<Progress> progress = shell.progress(GridDuringProgress::shown);
        // The converter runs and the pages are mailed off the window thread;
        // the browser is asked to open the page from the window thread.
        OpenerOnWindowThread opener(shell.desktop());
        const bool ended = shell.run_job(*progress, [&](Progress& worker) {
            html::HtmlExportServices services{shell.desktop(), &opener, [&](const std::vector<std::string>& pages) {
                                                  // The outcome shows in status panel 2; the export goes on either way.
                                                  mailed = mail::send_html_pages(mail_settings, mail_context, pages,
                                                                                 worker);
                                              }};
            result = html::GenerujHTML(job, worker, services);
        });
        if (!ended) return;
    } catch (const IoError& e) {
        shell.desktop().warning(main, main->windowTitle(), QString::fromStdString(e.what()));
        return;
    }
    tell_mail_problem(shell, mailed);
    if (result.outcome == html::HtmlExportOutcome::NothingSelected) {
        shell.desktop().information(main, main->windowTitle(), shell.program_text(html::kNoHtmlDaysText));
    } else if (result.outcome == html::HtmlExportOutcome::MissingFile) {
        shell.desktop().warning(
            main, main->windowTitle(),
            QString::fromStdString(app::missing_program_file_text(result.missing_file, shell.active_language())));
    }
}

}  // namespace tripdesk::ui
