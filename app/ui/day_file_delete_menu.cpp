// Súbor -> "Vymazať vybrané súbory" (men_zmaz, Del): deletes the selected day
// files of the current drive. The menu item is enabled only with the setting
// Administrator on.
#include <QTableWidget>

#include "app/day_file_delete.h"
#include "app/ui/day_file_delete_menu.h"
#include "app/ui/card_file_reports.h"
#include "app/ui/frm_main.h"
#include "ui/desktop.h"
#include "ui/shell.h"

namespace tripdesk::ui {

void men_zmazClick(Tfrm_main& main) {
    if (!main.settings().frm_main.Administrator) return;
    const QTableWidgetItem* first = main.str_grid->rowCount() > 0 ? main.str_grid->item(0, 1) : nullptr;
    const auto rows = main.selected_rows();
    if (!first || first->text().isEmpty() || rows.empty()) {
        main.desktop().information(&main, main.windowTitle(), main.text("Tfrm_main", "msg_nothing_selected"));
        return;
    }
    // The question's carriage returns are line breaks; Qt breaks lines at "\n".
    const QString question = main.text("Tfrm_main", "msg_delete_question").replace('\r', '\n');
    if (main.desktop().message_box(&main, {.icon = QMessageBox::Warning,
                                           .title = main.windowTitle(),
                                           .text = question,
                                           .buttons = QMessageBox::Yes | QMessageBox::No,
                                           .default_button = QMessageBox::No}) != QMessageBox::Yes)
        return;

    const int remembered = rows.front().row;
    std::vector<std::string> names;
    for (const auto& row : rows) names.push_back(row.file_name);
    std::vector<app::FailedFile> failed;
    {
        // Each file waits a readability pause: a long selection is deleted
        // off the window thread and can be cancelled between files.
        MainProgress progress(main);
        const std::string folder = main.current_drive();
        main.shell().run_job(progress, [&](Progress& worker) { failed = app::delete_day_files(folder, names, worker); });
    }
    main.rescan();
    select_grid_row(main, remembered);
    if (!failed.empty()) {
        show_failed_files(main, main.text("Tfrm_main", "msg_delete_failed"), failed);
    }
}

}  // namespace tripdesk::ui
