// Menu "Jazdy" -> "Exportovať vybrané do KML" (F3): the selected days as a
// KML document.
// Logic headers before Qt ones: Qt defines "slots" as a macro.
#include "export/kml/kml_settings.h"

#include "export/ui/export_menus.h"
#include "export/ui/file_export_menu.h"

#include <QTableWidget>

namespace tripdesk::ui {

void men_expkmlClick(Tfrm_main& m) {
    const auto& s = m.settings();
    run_file_export_menu(
        m, {m.text("Tfrm_main", "dlg_kml_files"), s.frm_setexp.OutputDirKML, ".KML",
            mail::ExportCopy::kml, s.frm_setexp.EmailKML,
            [&](const std::vector<Tfrm_main::SelectedRow>& rows, const std::string& chosen, Progress& progress) {
                kml::KmlExportOptions o = kml::kml_export_settings(s);
                o.drive_folder = m.current_drive();
                for (const auto& row : rows) {
                    const QTableWidgetItem* distance = m.str_grid->item(row.row, 3);
                    // The grid counts data rows from 1 for the colour.
                    o.days.push_back(
                        {row.row + 1, row.file_name, distance ? distance->text().toStdString() : std::string()});
                }
                o.selection_name = m.VratNazovVyb(false);
                o.output_path = chosen;
                return kml::export_kml(o, progress).path;
            }});
}

}  // namespace tripdesk::ui
