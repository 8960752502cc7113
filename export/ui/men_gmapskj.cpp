// "Zoznam zastavení cez GMAPS": the stop list of the selection as CSV, with
// the stops' addresses from reverse geocoding.
// The logic headers come before Qt's: Qt defines `slots` as a macro.
#include "export/stops/stop_list_settings.h"
#include "common/file_extension.h"
#include "export/ui/email_grid_rows.h"
#include "geo/configured_lookup.h"

#include <QStringList>
#include <QWidget>

#include <chrono>
#include <optional>

#include "export/ui/export_menus.h"
#include "ui/desktop.h"
#include "ui/save_dialog_folder.h"
#include "ui/shell.h"
#include "ui/store_notice_texts.h"

namespace tripdesk::ui {

void men_gmapskjClick(Shell& shell) {
    Desktop& desktop = shell.desktop();
    QWidget* main = shell.main_window();
    const auto rows = selected_stop_list_rows(shell);
    if (rows.empty()) {
        desktop.information(main, main->windowTitle(), shell.text("Tfrm_main", "msg_no_trips"));
        return;
    }
    const std::string folder = shell.settings().frm_setexp.OutputDirHTML;
    const QString chosen =
        desktop.save_file(main, {.folder = save_dialog_folder(folder),
                                 .proposed_name = QString::fromStdString(shell.VratNazovVyb(true) + ".CSV"),
                                 .filter = shell.text("Tfrm_main", "dlg_csv_files")});
    bool written = false;
    std::optional<QString> failure;
    std::optional<Text> failure_text;
    geo::LookupTally tally;
    {
        // The grid is hidden while the list is written, from the lookups' first title on.
        const std::unique_ptr<Progress> progress = shell.progress(GridDuringProgress::hidden);
        if (!chosen.isEmpty()) {
            const std::string path = with_extension(chosen.toStdString(), ".CSV");
            // With GeoCache on, addresses come through the database's cache.
            const auto now = std::chrono::system_clock::time_point(
                std::chrono::milliseconds(desktop.now().toMSecsSinceEpoch()));
            const app::Settings& settings = shell.settings();
            const std::string data_folder = shell.data_folder();
            const store::StoreNoticeTexts notice_texts = store_notice_texts(shell.active_language());
            const std::string vehicle = shell.vehicle_label().toStdString();
            const std::string drive = shell.current_drive();
            const stops::StopListOptions options = stops::stop_list_options(settings);
            // The lookups of a year's stops take minutes: off the window thread.
            shell.run_job(*progress, [&](Progress& worker) {
                geo::ConfiguredLookup addresses(settings, data_folder, worker, now);
                QStringList notices;
                for (const std::string& n : addresses.notices(notice_texts)) notices << QString::fromStdString(n);
                if (!notices.isEmpty())
                    run_on_window_thread([&] { desktop.warning(main, main->windowTitle(), notices.join('\n')); });
                try {
                    tally = stops::write_stop_list(path, vehicle, drive, rows, options, addresses, worker);
                    written = true;
                } catch (const IoError& e) {
                    failure_text = e.text();
                }
            });
            if (failure_text) failure = shell.program_text(*failure_text);
        } else {
            progress->status(stops::kStopListDoneText);
            progress->pause(400);
        }
    }
    // The panel is gone and the grid back before a failure is shown.
    if (failure) {
        desktop.warning(main, main->windowTitle(), *failure);
        return;
    }
    if (written) desktop.open_folder(folder);
    // The list is complete, but some cells hold no address: say how many and why.
    if (tally.any_failed()) {
        desktop.warning(main, main->windowTitle(),
                        shell.text("Tfrm_main", "msg_lookups_failed")
                            .arg(tally.failed)
                            .arg(tally.asked)
                            .arg(QString::fromStdString(tally.first_problem)));
    }
}

}  // namespace tripdesk::ui
