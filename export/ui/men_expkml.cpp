// Menu "Jazdy" -> "Exportovať vybrané do KML" (F3): the selected days as a
// KML document.
// Logic headers before Qt ones: Qt defines "slots" as a macro.
#include "export/kml/kml_settings.h"

#include "export/ui/export_menus.h"
#include "export/ui/file_export_menu.h"

namespace tripdesk::ui {

void men_expkmlClick(Shell& shell) {
    const auto& s = shell.settings();
    run_file_export_menu(
        shell, {shell.text("Tfrm_main", "dlg_kml_files"), s.frm_setexp.OutputDirKML, ".KML",
            mail::ExportCopy::kml, s.frm_setexp.EmailKML,
            [&](const std::vector<SelectedDay>& rows, const std::string& chosen) {
                kml::KmlExportOptions o = kml::kml_export_settings(s);
                o.drive_folder = shell.current_drive();
                // The grid counts data rows from 1 for the colour.
                for (const auto& row : rows) o.days.push_back({row.row + 1, row.day.file, row.day.distance});
                o.selection_name = shell.VratNazovVyb(false);
                o.output_path = chosen;
                return [o](Progress& progress) { return kml::export_kml(o, progress).path; };
            }});
}

}  // namespace tripdesk::ui
