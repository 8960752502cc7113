#include "export/ui/file_export_menu.h"

#include <QTableWidget>

#include <filesystem>

#include "app/ui/desktop.h"
#include "app/ui/save_dialog_folder.h"

namespace tripdesk::ui {

void run_file_export_menu(Tfrm_main& m, const FileExportMenu& menu) {
    const auto rows = m.selected_rows();
    if (rows.empty()) {
        m.desktop().information(&m, QString(), m.text("Tfrm_main", "msg_no_trips"));
        return;
    }
    const QString chosen =
        m.desktop().save_file(&m, {.folder = save_dialog_folder(menu.folder),
                                   .proposed_name = QString::fromStdString(m.VratNazovVyb(true) + menu.extension),
                                   .filter = menu.filter});
    // A cancelled dialog writes nothing and sends nothing.
    if (chosen.isEmpty()) return;

    m.str_grid->hide();
    {
        MainProgress progress(m);
        try {
            const std::string written = menu.write(rows, chosen.toStdString(), progress);
            if (menu.email_copy && std::filesystem::exists(written))
                send_export_copy(m, {menu.kind, written, m.VratNazovVyb(false)}, progress);
        } catch (const std::exception& e) {
            m.desktop().critical(&m, QString(), QString::fromUtf8(e.what()));
        }
        progress.position(3);
        progress.pause(400);
    }
    m.str_grid->show();
}

}  // namespace tripdesk::ui
