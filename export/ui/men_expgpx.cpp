// Menu "Jazdy" -> "Exportovať vybrané do GPX" (Ctrl+G): the selected days'
// trips as a GPX document.
// Logic headers before Qt ones: Qt defines "slots" as a macro.
#include "export/gpx/gpx_settings.h"

#include "export/ui/export_menus.h"
#include "export/ui/file_export_menu.h"

namespace tripdesk::ui {

void men_expgpxClick(Shell& shell) {
    const auto& s = shell.settings();
    // The filter names only the format: nothing in it needs translating.
    run_file_export_menu(
        shell, {QString::fromUtf8("GPX 1.1 (*.GPX)|*.GPX"), gpx::gpx_output_folder(s), ".GPX", mail::ExportCopy::gpx,
            s.frm_setexp.EmailGPX,
            [&](const std::vector<SelectedDay>& rows, const std::string& chosen, Progress& progress) {
                gpx::GpxExportOptions o = gpx::gpx_export_settings(s);
                o.drive_folder = shell.current_drive();
                for (const auto& row : rows) o.day_files.push_back(row.day.file);
                o.vehicle_label = shell.vehicle_label().toStdString();
                o.period = shell.VratNazovVyb(false);
                o.output_path = chosen;
                return gpx::export_gpx(o, progress).path;
            }});
}

}  // namespace tripdesk::ui
