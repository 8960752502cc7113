// The main window's surroundings in a normal run.
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>

#include "app/ui/frm_main.h"
#include "settings/settings.h"

// Builds the hooks a normal run uses. The folders are copied in, and the home folder comes from
// the settings module. Each hook is a lambda over Qt's own dialogs or QProcess.
MainWindowOptions default_main_window_options(const std::string& data_folder, const std::string& program_folder) {
    MainWindowOptions o;
    o.data_folder = data_folder;
    o.program_folder = program_folder;
    o.user_home = tripdesk::app::user_home_folder();
    o.start_program = [](const QString& program, const QString& folder) {
        // Starts the program detached, with no arguments and the given folder as its working
        // folder. The result says whether the start succeeded.
        return QProcess::startDetached(program, {}, folder);
    };
    o.choose_folder = [](QWidget* parent, const QString& prompt, const QString& start) {
        // An empty string when the user cancels.
        return QFileDialog::getExistingDirectory(parent, prompt, start);
    };
    o.choose_file = [](QWidget* parent, const QString& caption, const QString& start_folder, const QString& filter) {
        return QFileDialog::getOpenFileName(parent, caption, start_folder, filter);
    };
    // True only for Ok; Cancel or any other way of closing the box gives false.
    o.ask_ok_cancel = [](QWidget* parent, const QString& text) {
        return QMessageBox::information(parent, QString(), text, QMessageBox::Ok | QMessageBox::Cancel) ==
               QMessageBox::Ok;
    };
    return o;
}
