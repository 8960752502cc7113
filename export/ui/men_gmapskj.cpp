// "Zoznam zastavení cez GMAPS": the stop list of the selection as CSV, with
// the stops' addresses from reverse geocoding.
// The logic headers come before Qt's: Qt defines `slots` as a macro.
#include "export/stops/stop_list_settings.h"
#include "common/file_extension.h"
#include "export/ui/email_grid_rows.h"
#include "geo/configured_lookup.h"

#include <QStringList>
#include <QTableWidget>

#include <chrono>

#include "app/ui/frm_main.h"
#include "app/ui/desktop.h"
#include "app/ui/save_dialog_folder.h"
#include "app/ui/store_notice_texts.h"
#include "export/ui/export_menus.h"

namespace tripdesk::ui {

void men_gmapskjClick(Tfrm_main& main) {
    Desktop& desktop = main.desktop();
    const auto rows = selected_stop_list_rows(main);
    if (rows.empty()) {
        desktop.information(&main, main.windowTitle(), main.text("Tfrm_main", "msg_no_trips"));
        return;
    }
    const std::string folder = main.settings().frm_setexp.OutputDirHTML;
    const QString chosen =
        desktop.save_file(&main, {.folder = save_dialog_folder(folder),
                                  .proposed_name = QString::fromStdString(main.VratNazovVyb(true) + ".CSV"),
                                  .filter = main.text("Tfrm_main", "dlg_csv_files")});
    bool written = false;
    geo::LookupTally tally;
    {
        MainProgress progress(main);
        if (!chosen.isEmpty()) {
            const std::string path = with_extension(chosen.toStdString(), ".CSV");
            main.str_grid->hide();
            // With GeoCache on, addresses come through the database's cache.
            const auto now = std::chrono::system_clock::time_point(
                std::chrono::milliseconds(desktop.now().toMSecsSinceEpoch()));
            geo::ConfiguredLookup addresses(main.settings(), main.data_folder(), progress, now);
            QStringList notices;
            for (const std::string& n : addresses.notices(store_notice_texts(main.active_language())))
                notices << QString::fromStdString(n);
            if (!notices.isEmpty()) desktop.warning(&main, main.windowTitle(), notices.join('\n'));
            try {
                tally = stops::write_stop_list(path, main.vehicle_label().toStdString(), main.current_drive(), rows,
                                               stops::stop_list_options(main.settings()), addresses, progress);
                written = true;
            } catch (const IoError& e) {
                main.hide_progress_panel();
                main.str_grid->show();
                desktop.warning(&main, main.windowTitle(), main.program_text(e.what()));
                return;
            }
        } else {
            progress.status(" - exportovanie zoznamu zastavení dokončené ...");
            progress.pause(400);
        }
    }
    if (written) desktop.open_folder(folder);
    main.str_grid->show();
    // The list is complete, but some cells hold no address: say how many and why.
    if (tally.any_failed()) {
        desktop.warning(&main, main.windowTitle(),
                        main.text("Tfrm_main", "msg_lookups_failed")
                            .arg(tally.failed)
                            .arg(tally.asked)
                            .arg(QString::fromStdString(tally.first_problem)));
    }
}

}  // namespace tripdesk::ui
