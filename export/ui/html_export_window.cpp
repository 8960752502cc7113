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

#include "app/ui/desktop.h"
#include "app/ui/frm_main.h"

namespace tripdesk::ui {

void GenerujHTML(Tfrm_main& main, const html::TimeWindow& window) {
    html::HtmlExportJob job;
    job.files = installed_files_beside(main.program_folder());
    job.drive_folder = main.current_drive();
    job.vehicle_label = main.vehicle_label().toStdString();
    for (const auto& row : main.selected_rows()) job.day_files.push_back(row.file_name);
    job.window = window;
    job.settings = html::html_export_settings(main.settings());

    const mail::MailSettings mail_settings = window_mail_settings(main);
    const mail::MailContext mail_context{job.vehicle_label, main.VratNazovVyb(false),
                                         mail::sending_time_text(main.desktop().now().toSecsSinceEpoch())};
    html::HtmlExportResult result;
    mail::MailOutcome mailed;
    try {
        MainProgress progress(main);
        html::HtmlExportServices services{main.desktop(), &main.desktop(), [&](const std::vector<std::string>& pages) {
                                        // The outcome shows in status panel 2; the export goes on either way.
                                        mailed = mail::send_html_pages(mail_settings, mail_context, pages, progress);
                                    }};
        result = html::GenerujHTML(job, progress, services);
    } catch (const IoError& e) {
        main.desktop().warning(&main, main.windowTitle(), QString::fromStdString(e.what()));
        return;
    }
    tell_mail_problem(main, mailed);
    if (result.outcome == html::HtmlExportOutcome::NothingSelected) {
        main.desktop().information(&main, main.windowTitle(), main.program_text(html::kNoHtmlDaysText));
    } else if (result.outcome == html::HtmlExportOutcome::MissingFile) {
        main.desktop().warning(
            &main, main.windowTitle(),
            QString::fromStdString(app::missing_program_file_text(result.missing_file, main.active_language())));
    }
}

}  // namespace tripdesk::ui
