// Menu "Jazdy" -> "Exportovať vybrané do GPX" (Ctrl+G): the selected days'
// trips as a GPX document, typed and described by the journal's entries.
// Logic headers before Qt ones: Qt defines "slots" as a macro.
#include "export/gpx/gpx_settings.h"
#include "track/day_file_names.h"
#include "ui/store_notice_texts.h"

#include "export/ui/export_menus.h"
#include "export/ui/file_export_menu.h"
#include "ui/desktop.h"
#include "ui/shell.h"

#include <chrono>
#include <filesystem>

namespace tripdesk::ui {

void men_expgpxClick(Shell& shell) {
    const auto& s = shell.settings();
    // The filter names only the format: nothing in it needs translating.
    run_file_export_menu(
        shell, {QString::fromUtf8("GPX 1.1 (*.GPX)|*.GPX"), gpx::gpx_output_folder(s), ".GPX", mail::ExportCopy::gpx,
            s.frm_setexp.EmailGPX,
            [&](const std::vector<SelectedDay>& rows, const std::string& chosen) {
                gpx::GpxExportOptions o = gpx::gpx_export_settings(s);
                o.drive_folder = shell.current_drive();
                for (const auto& row : rows) o.day_files.push_back(row.day.file);
                o.vehicle_label = shell.vehicle_label().toStdString();
                o.period = shell.VratNazovVyb(false);
                o.output_path = chosen;
                // The journal's corrections and purposes, when a database holds
                // any: read in the job, since another program holding the
                // database makes the store wait for it.
                const std::string data_folder = shell.data_folder();
                const std::string database = (std::filesystem::path(data_folder) / store::kDatabaseFileName).string();
                const auto first = track::parse_day_file_name(rows.front().day.file);
                const auto last = track::parse_day_file_name(rows.back().day.file);
                const bool with_journal = first && last && std::filesystem::exists(database);
                const auto now = std::chrono::system_clock::time_point(
                    std::chrono::milliseconds(shell.desktop().now().toMSecsSinceEpoch()));
                const store::StoreNoticeTexts texts = store_notice_texts(shell.active_language());
                return [o, with_journal, first, last, data_folder, database, now, texts](Progress& progress) mutable {
                    if (with_journal) {
                        store::Store store = store::Store::open(data_folder, now);
                        o.journal_entries = gpx::journal_entries(store, database, o.vehicle_label,
                                                                 track::date_of(*first), track::date_of(*last), texts);
                    }
                    return gpx::export_gpx(o, progress).path;
                };
            }});
}

}  // namespace tripdesk::ui
