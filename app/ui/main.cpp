// marvek7_tripdesk [--home DIR] [CARD_FOLDER]
#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>

#include <cstdio>
#include <cstring>
#include <string>

#include "app/data_folder.h"
#include "app/ui/frm_main.h"
#include "ui/qt_desktop.h"
#include "app/version.h"
#include "common/installed_files.h"
#include "common/io_error.h"
#include "settings/settings.h"

// "--version" works only as the sole argument and is answered before QApplication exists.
int main(int argc, char** argv) {
    // Before QApplication, which needs a display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::puts(tripdesk::app::version_line("marvek7_tripdesk").c_str());
        return 0;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("MARVEK7 Tripdesk");
    QIcon icon;  // every window shows it
    for (const std::string& png : tripdesk::application_icon_files(tripdesk::installed_files())) icon.addFile(QString::fromStdString(png));
    QApplication::setWindowIcon(icon);
    std::string home;
    std::string card_folder;
    const QStringList args = QApplication::arguments();
    // "--home" takes the following argument. A trailing "--home" with nothing after it falls
    // through to the unknown-option branch and exits with 2. When several folders are given, the
    // last one wins.
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--home" && i + 1 < args.size()) {
            home = args[++i].toStdString();
        } else if (args[i] == "--help") {
            std::puts("usage: marvek7_tripdesk [--home DIR] [CARD_FOLDER]\n       marvek7_tripdesk --version");
            return 0;
        } else if (args[i].startsWith("--")) {
            std::fprintf(stderr, "marvek7_tripdesk: unknown option %s\nusage: marvek7_tripdesk [--home DIR] [CARD_FOLDER]\n",
                         args[i].toLocal8Bit().constData());
            return 2;
        } else {
            // Absolute at once: the device library moves the current folder.
            card_folder = QFileInfo(args[i]).absoluteFilePath().toStdString();
        }
    }
    // Without a data folder the program cannot run, so a failure shows a message and exits with 1.
    std::string data_folder;
    try {
        data_folder = tripdesk::app::resolve_data_folder(home);
    } catch (const tripdesk::IoError& e) {
        QMessageBox::critical(nullptr, "MARVEK7 Tripdesk", QString::fromStdString(e.what()));
        return 1;
    }
    tripdesk::ui::QtDesktop desktop;
    // The window deletes itself when closed.
    auto* main_window = new Tfrm_main(
        {data_folder, tripdesk::running_program_folder(), "", tripdesk::app::user_home_folder()}, desktop);
    main_window->setAttribute(Qt::WA_DeleteOnClose);
    // The secondary windows must exist before show(): the first show looks up the about window to
    // set its version and change log.
    main_window->create_secondary_windows();
    main_window->open_at_start(card_folder);
    main_window->show();
    return QApplication::exec();
}
