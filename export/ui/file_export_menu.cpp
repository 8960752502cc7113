#include "export/ui/file_export_menu.h"

#include <QWidget>

#include <filesystem>

#include "ui/desktop.h"
#include "ui/save_dialog_folder.h"

namespace tripdesk::ui {

void run_file_export_menu(Shell& shell, const FileExportMenu& menu) {
    QWidget* main = shell.main_window();
    const auto rows = shell.selected_days();
    if (rows.empty()) {
        shell.desktop().information(main, QString(), shell.text("Tfrm_main", "msg_no_trips"));
        return;
    }
    const QString chosen =
        shell.desktop().save_file(main, {.folder = save_dialog_folder(menu.folder),
                                         .proposed_name = QString::fromStdString(shell.VratNazovVyb(true) + menu.extension),
                                         .filter = menu.filter});
    // A cancelled dialog writes nothing and sends nothing.
    if (chosen.isEmpty()) return;

    const std::unique_ptr<Progress> progress = shell.progress(GridDuringProgress::hidden);
    try {
        const std::string written = menu.write(rows, chosen.toStdString(), *progress);
        if (menu.email_copy && std::filesystem::exists(written))
            send_export_copy(shell, {menu.kind, written, shell.VratNazovVyb(false)}, *progress);
    } catch (const std::exception& e) {
        shell.desktop().critical(main, QString(), QString::fromUtf8(e.what()));
    }
    progress->position(3);
    progress->pause(400);
}

}  // namespace tripdesk::ui
