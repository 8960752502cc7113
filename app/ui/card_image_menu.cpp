// Súbor -> "Uložiť obraz jednotky" (men_ulimg, Ctrl+S) and "Otvoriť obraz
// jednotky" (men_otimg, Ctrl+O): the current drive saved as a card image in
// the data folder, and a saved image opened as the drive list's image entry.
#include <QLabel>

#include "app/card_image.h"
#include "app/ui/card_image_menu.h"
#include "app/ui/card_file_reports.h"
#include "app/ui/card_view.h"
#include "app/ui/frm_main.h"
#include "ui/desktop.h"
#include "ui/dialog_folders.h"
#include "ui/shell.h"
#include "common/file_system.h"
#include "common/io_error.h"

namespace tripdesk::ui {

namespace {

app::VolumeLabels shown_labels(const Tfrm_main& main) {
    const auto text = [&](int i) { return main.vyp_inf[i]->text().toStdString(); };
    return {text(0), text(1), text(2), text(3), text(4)};
}

}  // namespace

void men_ulimgClick(Tfrm_main& main) {
    // Nothing scanned (or the last scan failed): there is no drive to save.
    if (main.current_drive().empty()) {
        main.show_status([&main] { return main.text("Tfrm_main", "bar_image_cancelled"); });
        return;
    }
    const app::VolumeLabels labels = shown_labels(main);
    const std::string image_folder = app::card_image_folder(main.data_folder(), labels);
    if (is_folder(image_folder) &&
        main.desktop().message_box(&main, {.icon = QMessageBox::Question,
                                           .title = main.windowTitle(),
                                           .text = main.text("Tfrm_main", "msg_image_update"),
                                           .buttons = QMessageBox::Yes | QMessageBox::No}) != QMessageBox::Yes) {
        main.show_status([&main] { return main.text("Tfrm_main", "bar_image_cancelled"); });
        return;
    }
    app::CardImageResult result;
    try {
        MainProgress progress(main);
        const app::CardImageSave request{main.current_drive(), main.data_folder(), labels};
        // Copying a card of several years takes a while: off the window thread.
        if (!main.shell().run_job(progress, [&](tripdesk::Progress& worker) { result = app::save_card_image(request, worker); }))
            return;
    } catch (const IoError& e) {
        main.desktop().warning(&main, main.windowTitle(), QString::fromStdString(e.what()));
        return;
    }
    if (!result.complete()) {
        show_failed_files(main, main.text("Tfrm_main", "msg_image_failed"),
                          result.failed);
    }
}

void men_otimgClick(Tfrm_main& main) {
    // The chooser starts among the images opened last, at first in the data folder's own.
    std::string& last_used = main.settings().dialogs.CardImageFolder;
    const QString chosen = main.desktop().choose_folder(
        &main, main.text("Tfrm_main", "dlg_image_folder"),
        dialog_start_folder(last_used, QString::fromStdString(app::images_root(main.data_folder()))));
    if (chosen.isEmpty()) return;
    remember_dialog_folder(last_used, chosen);
    open_card_at_its_period(main, chosen.toStdString());
}

}  // namespace tripdesk::ui
