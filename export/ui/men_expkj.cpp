// Menu "Jazdy" -> "Exportovať vybrané do KJ" (F2): the selected days as a
// logbook text file.
// Logic headers before Qt ones: Qt defines "slots" as a macro.
#include "export/logbook/logbook_settings.h"

#include "export/ui/export_menus.h"
#include "export/ui/file_export_menu.h"

namespace tripdesk::ui {

void men_expkjClick(Shell& shell) {
    const auto& s = shell.settings();
    run_file_export_menu(
        shell, {shell.text("Tfrm_main", "dlg_logbook_files"), s.frm_setexp.OutputDirKJ, ".TXT",
            mail::ExportCopy::logbook, s.frm_setexp.EmailKJ,
            [&](const std::vector<SelectedDay>& rows, const std::string& chosen) {
                logbook::LogbookExportOptions o = logbook::logbook_export_settings(s);
                o.drive_folder = shell.current_drive();
                for (const auto& row : rows) o.day_files.push_back(row.day.file);
                o.vehicle_label = shell.vehicle_label().toStdString();
                o.selection_name = shell.VratNazovVyb(false);
                o.output_path = chosen;
                return [o](Progress& progress) { return logbook::export_logbook(o, progress).path; };
            }});
}

}  // namespace tripdesk::ui
