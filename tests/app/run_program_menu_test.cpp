// The two "run a program" items of the main menu: a program that is set and
// exists starts in its own folder; an unset path, a path that names no file
// and a program that does not start each say so, and the first two offer the
// program settings, which Yes opens.
#include <QLineEdit>
#include <QtTest>

#include <filesystem>
#include <fstream>

#include "export/ui/frm_setprg.h"
#include "support/main_window_harness.h"

using tripdesk::testing::MainWindowHarness;
using tripdesk::testing::choose;

class RunProgramMenuTest : public QObject {
    Q_OBJECT

private slots:
    void a_program_that_is_set_starts_in_its_folder() {
        MainWindowHarness h;
        const std::string logbook = h.program.file("kniha_jazd");
        std::ofstream(logbook) << "#!/bin/sh\n";
        h.show();
        h.main->settings().frm_setprg.GoogleEarthDir = logbook;
        choose(*h.main, "men_run1");
        QCOMPARE(h.desktop.started.size(), size_t{1});
        QCOMPARE(h.desktop.started[0].first, QString::fromStdString(logbook));
        QVERIFY(h.desktop.shown.empty());
    }

    // Each path that cannot start: what the box names, in which language.
    void a_path_that_cannot_start_says_why_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("path");  // "MISSING": a file that is not there, "FOLDER": a folder
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("expected");  // "%1" stands for the path
        QTest::newRow("logbook unset, Slovak")
            << "men_run1" << "" << tripdesk::app::kSlovak
            << QString::fromUtf8("Program sa nespustil: v nastaveniach programu nie je zadané „Umiestnenie programu "
                                 "Kniha Jázd“.\n\nOtvoriť nastavenia programu?");
        QTest::newRow("Google Earth unset, English")
            << "men_run2" << "" << tripdesk::app::kEnglish
            << QString("The program was not started: \"Google Earth program location\" is not set in the program "
                       "settings.\n\nOpen the program settings?");
        QTest::newRow("logbook missing, German")
            << "men_run1" << "MISSING" << tripdesk::app::kGerman
            << QString::fromUtf8("Das Programm wurde nicht gestartet: die Datei „%1“ (Speicherort des "
                                 "Fahrtenbuch-Programms) existiert nicht.\n\nProgrammeinstellungen öffnen?");
        QTest::newRow("Google Earth a folder, Czech")
            << "men_run2" << "FOLDER" << tripdesk::app::kCzech
            << QString::fromUtf8("Program nebyl spuštěn: soubor „%1“ (Umístění programu Google Earth) neexistuje."
                                 "\n\nOtevřít nastavení programu?");
    }

    void a_path_that_cannot_start_says_why() {
        QFETCH(QString, item);
        QFETCH(QString, path);
        QFETCH(int, language);
        QFETCH(QString, expected);
        MainWindowHarness h;
        h.show();
        h.main->activate_language(language);
        std::string value = path.toStdString();
        if (path == "MISSING") value = h.program.file("missing/program");
        if (path == "FOLDER") value = h.program.path();
        auto& paths = h.main->settings().frm_setprg;
        (item == "men_run1" ? paths.GoogleEarthDir : paths.KnihaJazdDir) = value;
        // No: the box closes and nothing else happens.
        h.desktop.answer_boxes({QMessageBox::No});
        choose(*h.main, qPrintable(item));
        QCOMPARE(h.desktop.shown.size(), size_t{1});
        QCOMPARE(h.desktop.shown[0].text, expected.arg(QString::fromStdString(value)));
        QCOMPARE(h.desktop.shown[0].buttons, QMessageBox::Yes | QMessageBox::No);
        QVERIFY(h.desktop.started.empty());
        auto* settings = h.main->form<Tfrm_setprg>();
        QVERIFY(!settings->isVisible());
        // Yes: the program settings open, where the path is chosen.
        h.desktop.answer_boxes({QMessageBox::Yes});
        choose(*h.main, qPrintable(item));
        QVERIFY(settings->isVisible());
        QVERIFY(h.desktop.started.empty());
    }

    void a_program_that_does_not_start_says_so() {
        MainWindowHarness h;
        const std::string earth = h.program.file("googleearth");
        std::ofstream(earth) << "not a program\n";
        h.show();
        h.main->settings().frm_setprg.KnihaJazdDir = earth;
        h.desktop.start_succeeds = false;
        choose(*h.main, "men_run2");
        QCOMPARE(h.desktop.texts(QMessageBox::Warning),
                 QStringList{QString::fromUtf8("Program „%1“ sa nepodarilo spustiť.").arg(QString::fromStdString(earth))});
    }
};

QTEST_MAIN(RunProgramMenuTest)
#include "run_program_menu_test.moc"
