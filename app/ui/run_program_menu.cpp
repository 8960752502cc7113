#include "app/ui/run_program_menu.h"

#include <QFileInfo>

#include <string>

#include "app/ui/frm_main.h"
#include "export/ui/frm_setprg.h"
#include "ui/desktop.h"

namespace tripdesk::ui {

namespace {

// The setting's caption in the program settings window, without its colon,
// so that the box names the field to fill in as the user will see it.
QString setting_caption(Tfrm_main& main, const char* caption_id) {
    QString caption = main.text("Tfrm_setprg", caption_id).trimmed();
    while (caption.endsWith(':')) caption.chop(1);
    return caption.trimmed();
}

// Asks whether to open the program settings, and opens them on Yes.
void offer_program_settings(Tfrm_main& main, const QString& text) {
    const QMessageBox::StandardButton answer =
        main.desktop().message_box(&main, {.icon = QMessageBox::Question,
                                           .title = main.windowTitle(),
                                           .text = text + "\n\n" + main.text("Tfrm_main", "msg_program_open_settings"),
                                           .buttons = QMessageBox::Yes | QMessageBox::No,
                                           .default_button = QMessageBox::Yes});
    if (answer != QMessageBox::Yes) return;
    if (auto* settings = main.form<Tfrm_setprg>()) main.UkazOknoCenter(settings);
}

// caption_id: the row of the program settings window that names the path's field.
void run_program(Tfrm_main& main, const std::string& path, const char* caption_id) {
    const QString caption = setting_caption(main, caption_id);
    if (path.empty()) {
        offer_program_settings(main, main.text("Tfrm_main", "msg_program_not_set").arg(caption));
        return;
    }
    const QFileInfo program(QString::fromStdString(path));
    if (!program.isFile()) {
        offer_program_settings(main, main.text("Tfrm_main", "msg_program_missing").arg(program.filePath(), caption));
        return;
    }
    if (!main.desktop().start_program(program.absoluteFilePath(), program.absolutePath())) {
        main.desktop().warning(&main, main.windowTitle(),
                               main.text("Tfrm_main", "msg_program_not_started").arg(program.absoluteFilePath()));
    }
}

}  // namespace

// The paths are stored crosswise (settings/settings.h); the captions name
// the fields of the program settings window that hold them.
void men_run1Click(Tfrm_main& main) { run_program(main, main.settings().logbook_program_path(), "lbl_dir1"); }
void men_run2Click(Tfrm_main& main) { run_program(main, main.settings().google_earth_path(), "lbl_dir2"); }

}  // namespace tripdesk::ui
