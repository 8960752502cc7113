// tripdesk_screenshots OUTPUT_FOLDER [CARD_FOLDER]
// Renders the main window (with the card opened when given) and every
// secondary window to OUTPUT_FOLDER/<class>.png, offscreen, over a fresh
// data folder, so the pictures never depend on the user's settings. The card
// is also that data folder's one card image, so the fleet window has a
// vehicle to show.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QAction>
#include <QPixmap>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <string_view>

#include "app/card_image.h"
#include "app/ui/card_view.h"
#include "app/ui/frm_main.h"
#include "ui/qt_desktop.h"
#include "app/ui/window_table.h"

namespace {

// The system's desktop without the readability pauses: pictures need no waiting.
class ScreenshotDesktop final : public tripdesk::ui::QtDesktop {
public:
    void pause(int) override {}
};

void settle() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QThread::msleep(20);
    }
}

bool save(QWidget* window, const QString& folder) {
    const QString path = folder + "/" + window->objectName() + ".png";
    if (!window->grab().save(path)) {
        std::fprintf(stderr, "tripdesk_screenshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // One 1366x768 screen, the smallest the windows are laid out for: on the
    // offscreen platform's own 800x600 one a first start makes the main
    // window smaller than its design.
    QTemporaryDir screen_folder;
    const QString screen_config = screen_folder.filePath("screen.json");
    {
        QFile file(screen_config);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768,
                "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") < 0) {
            std::fprintf(stderr, "tripdesk_screenshots: cannot write %s\n", qPrintable(screen_config));
            return 1;
        }
    }
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screen_config.toLocal8Bit());
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: tripdesk_screenshots OUTPUT_FOLDER [CARD_FOLDER]\n");
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(output);
    // A window that asks something when shown (no card, no port) must not
    // hold the run: any message box is dismissed.
    QTimer dismiss;
    QObject::connect(&dismiss, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    dismiss.start(50);
    QTemporaryDir data;
    if (argc > 2) {
        const std::string images = tripdesk::app::images_root(data.path().toStdString() + "/");
        std::filesystem::create_directories(images);
        std::filesystem::copy(argv[2], images + "BA-123AB", std::filesystem::copy_options::recursive);
    }
    ScreenshotDesktop desktop;
    Tfrm_main main({data.path().toStdString() + "/", QApplication::applicationDirPath().toStdString() + "/", "",
                    "/home/user"},
                   desktop);
    main.create_secondary_windows();
    main.show();
    settle();
    if (argc > 2) tripdesk::ui::open_card_at_its_period(main, argv[2]);
    settle();
    bool ok = save(&main, output);
    for (const tripdesk::ui::SecondaryWindow& entry : tripdesk::ui::secondary_window_table()) {
        QWidget* window = main.form(entry.name);
        if (!window) continue;
        // The journal shows the selection's trips: opened as its menu item
        // does, over every day of the card.
        if (argc > 2 && std::string_view(entry.name) == "Tfrm_dennik") {
            main.str_grid->selectAll();
            main.menu_item("men_dennik")->trigger();
        } else if (argc > 2 && std::string_view(entry.name) == "Tfrm_vozpark") {
            // The fleet over the selection's period, as its menu item opens it.
            main.menu_item("men_vozpark")->trigger();
        } else {
            window->show();
        }
        settle();
        ok = save(window, output) && ok;
        window->hide();
    }
    main.setEnabled(true);
    return ok ? 0 : 1;
}
