// Main menu "Jazdy" -> "Exportovať vybrané do MRP" (F4): the selected day
// files into the accounting program's logbook tables.
// The logic header comes before Qt's: the day-file reader has a variable
// named like Qt's "slots" keyword macro.
#include "export/mrp/mrp_settings.h"

#include <QApplication>

#include "export/ui/export_menus.h"
#include "ui/desktop.h"
#include "ui/shell.h"

namespace tripdesk::ui {

namespace {

// `id`: a text of the main window's table.
void information(Shell& shell, const char* id) {
    shell.desktop().information(shell.main_window(), QApplication::applicationName(), shell.text("Tfrm_main", id));
}

}  // namespace

void men_exmrpClick(Shell& shell) {
    using namespace tripdesk::mrp;
    MrpExportOptions options = mrp_export_settings(shell.settings());
    options.drive_folder = shell.current_drive();
    for (const SelectedDay& row : shell.selected_days()) options.day_files.push_back(row.day.file);
    options.vehicle_label = shell.vehicle_label().toStdString();

    MrpOutcome outcome = MrpOutcome::Exported;
    QString error;
    {
        // The trip grid is hidden behind the progress panel while the tables are written.
        const std::unique_ptr<Progress> progress = shell.progress(GridDuringProgress::hidden);
        try {
            shell.run_job(*progress, [&](Progress& worker) { outcome = export_mrp(options, worker).outcome; });
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
    }
    if (outcome == MrpOutcome::NoSelectedTrips) information(shell, "msg_no_trips");
    if (outcome == MrpOutcome::TablesNotFound) information(shell, "msg_mrp_not_found");
    if (!error.isEmpty()) shell.desktop().warning(shell.main_window(), QApplication::applicationName(), error);
}

}  // namespace tripdesk::ui
