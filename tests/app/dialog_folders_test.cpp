// Each kind of file dialog opens in the folder where a file of that kind was
// chosen last, kept in the settings file between starts; at first, and once
// that folder is gone, it opens in the kind's own folder.
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <functional>

#include "app/card_image.h"
#include "device/ui/frm_swup.h"
#include "export/ui/frm_setexp.h"
#include "export/ui/frm_setprg.h"
#include "settings/ini_file.h"
#include "support/files.h"
#include "support/main_window_harness.h"

using tripdesk::testing::MainWindowHarness;
using tripdesk::testing::choose;

namespace {

// One kind of file dialog: how to open it, the [DIALOGS] key that stores its last folder, the path
// chosen in it relative to a fresh temp folder, and where it must open before anything was chosen.
struct Kind {
    const char* name;
    const char* key;                            // [DIALOGS]
    const char* chosen;                         // under the test's folder
    std::function<void(MainWindowHarness&)> open;  // opens the dialog
    // The expected first start folder is computed from the harness because it depends on the
    // harness's data or program folder.
    std::function<QString(MainWindowHarness&)> first_start;
};

// Start folder of the most recent file dialog, or an empty string if none opened yet. It is used
// for the kinds that pick a file.
QString last_start(const MainWindowHarness& h) {
    return h.desktop.file_dialogs.empty() ? QString() : h.desktop.file_dialogs.back().folder;
}

// The same for folder pickers, which only the card-image kind uses.
QString last_folder_start(const MainWindowHarness& h) {
    return h.desktop.folder_starts.empty() ? QString() : h.desktop.folder_starts.back();
}

// Card images first open under images_root of the data folder and firmware in the program folder's
// path with _firmware appended. Certificates and tile packs first open in /home/jan/.
const Kind kKinds[] = {
    {"card images", "CardImageFolder", "images/BA-123AB",
     [](MainWindowHarness& h) { choose(*h.main, "men_otimg"); },
     [](MainWindowHarness& h) { return QString::fromStdString(tripdesk::app::images_root(h.data.path())); }},
    {"firmware images", "FirmwareFolder", "firmware/FW_2_1.BIN",
     [](MainWindowHarness& h) { h.main->form<Tfrm_swup>()->btn_vyber->click(); },
     [](MainWindowHarness& h) { return QString::fromStdString(h.program.path()) + "_firmware"; }},
    {"certificates", "CertificateFolder", "ssl/firma-ca.pem",
     [](MainWindowHarness& h) { h.main->form<Tfrm_setprg>()->btn_cafile->click(); },
     [](MainWindowHarness&) { return QString("/home/jan/"); }},
    {"tile packs", "TilePackFolder", "maps/slovensko.mbtiles",
     [](MainWindowHarness& h) { h.main->form<Tfrm_setexp>()->btn_tilesfile->click(); },
     [](MainWindowHarness&) { return QString("/home/jan/"); }},
};

}  // namespace

// Runs each kKinds entry through a first start, a choice, a reuse, a restart from the saved ini
// text and a start after the remembered folder is deleted.
class DialogFoldersTest : public QObject {
    Q_OBJECT

private slots:
    void each_kind_opens_where_it_was_used_last() {
        for (const Kind& kind : kKinds) {
            const tripdesk::testing::TempFolder files;
            const std::string chosen = files.file(kind.chosen);
            const std::filesystem::path chosen_path(chosen);
            std::filesystem::create_directories(chosen_path.parent_path());
            // A chosen path with an extension becomes a one-byte file and one without becomes a
            // folder. In both cases its parent is the folder the dialog must remember.
            if (chosen_path.has_extension()) std::ofstream(chosen) << "x";
            else std::filesystem::create_directories(chosen_path);
            const QString folder = QString::fromStdString(chosen_path.parent_path().string());
            // Card images use the folder picker, whose start is read from folder_starts rather
            // than from file_dialogs.
            const bool folders = std::string(kind.key) == "CardImageFolder";
            const auto start = [folders](const MainWindowHarness& h) { return folders ? last_folder_start(h) : last_start(h); };

            std::string ini_text;
            {
                MainWindowHarness h;
                h.show();
                kind.open(h);
                // First open: with nothing remembered, the dialog starts in the kind's own folder.
                // Both sides are compared as QDir objects.
                QVERIFY2(QDir(start(h)) == QDir(kind.first_start(h)), qPrintable(QString(kind.name) + ": " + start(h)));
                (folders ? h.desktop.next_folder : h.desktop.next_file) = QString::fromStdString(chosen);
                // The chosen path is queued as the next dialog's answer and Ok for the message box
                // the choice may raise, so this second open makes the choice.
                h.desktop.answer_boxes({QMessageBox::Ok});
                kind.open(h);
                // The certificate and the tile pack fields now hold a file: clear them, so that
                // the next dialog starts from the folder remembered.
                h.main->form<Tfrm_setprg>()->eml_cafile->clear();
                h.main->form<Tfrm_setexp>()->edt_tilesfile->clear();
                (folders ? h.desktop.next_folder : h.desktop.next_file).clear();
                // A third open, with no answer queued and the fields cleared, must start in the
                // chosen path's parent folder.
                kind.open(h);
                QVERIFY2(start(h) == folder, qPrintable(QString(kind.name) + ": " + start(h)));
                h.exit();
                // The ini is read after exit(). Its raw text seeds the later harnesses, and its
                // DIALOGS key must hold that folder.
                ini_text = tripdesk::testing::read_file(h.ini_path());
                QCOMPARE(tripdesk::app::IniFile::load(h.ini_path()).get("DIALOGS", kind.key).value_or(""),
                         folder.toStdString());
            }
            {
                // A new window built from the saved text, as after a restart, must open in the
                // same folder.
                MainWindowHarness again(ini_text.c_str());
                again.show();
                kind.open(again);
                QVERIFY2(start(again) == folder, qPrintable(QString(kind.name) + " after a restart: " + start(again)));
            }
            // Once the remembered folder is deleted, a start from the same settings falls back to
            // the kind's own folder.
            std::filesystem::remove_all(folder.toStdString());
            MainWindowHarness gone(ini_text.c_str());
            gone.show();
            kind.open(gone);
            QVERIFY2(QDir(start(gone)) == QDir(kind.first_start(gone)),
                     qPrintable(QString(kind.name) + " with the folder gone: " + start(gone)));
        }
    }
};

QTEST_MAIN(DialogFoldersTest)
#include "dialog_folders_test.moc"
