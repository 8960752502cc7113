// The import window against the simulated logger, offscreen.
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "app/languages.h"
#include "import/ui/frm_dlr4470.h"
#include "support/files.h"
#include "support/logger_sim.h"
#include "support/main_window_harness.h"
#include "support/refused_port.h"
#include "support/scripted_desktop.h"
#include "track/day_file.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace tripdesk::testing;

// Each slot builds its own Fixture, so window, settings, home folder and scripted answers start
// fresh; a live LoggerSim, or an empty or refused port folder, decides what a search finds.
class Dlr4470WindowTest : public QObject {
    Q_OBJECT

    struct Fixture {
        // Day files for a vehicle go under this folder in _images/<plate>/, as image() composes.
        TempFolder home;
        tripdesk::app::Settings settings;
        // Messages are information boxes, the assignment question a question box.
        tripdesk::testing::ScriptedDesktop desktop;
        std::unique_ptr<Tfrm_dlr4470> window;

        Fixture() {
            // Yes by default, so an assignment question, when asked, lets the reading go on.
            desktop.answers = {QMessageBox::Yes};
            window = std::make_unique<Tfrm_dlr4470>(home.path(), &settings.frm_dlr4470, desktop);
            // The simulated logger's serial 1234567, padded to ten digits, matches the second
            // vehicle.
            window->set_vehicles({{"0000000007", "BA123XY", "Škoda"}, {"0001234567", "ZA555BB", "Druhé"}});
            window->show();
        }
        QStringList messages() const { return desktop.texts(QMessageBox::Information); }
        QStringList questions() const { return desktop.texts(QMessageBox::Question); }
        // Day files for the second vehicle land in the folder named after its plate.
        std::string image(const std::string& name) const { return home.file("_images/ZA555BB/" + name); }
    };

private slots:
    void shows_its_initial_state() {
        Fixture f;
        // Before any search the serial shows question marks and the port reads not found; reading
        // and erasing stay disabled until a logger is found.
        QCOMPARE(f.window->vyp_serial->text(), QStringLiteral("ID: ??????????"));
        QCOMPARE(f.window->vyp_port->text(), QStringLiteral("nenájdené"));
        QCOMPARE(f.window->lbl_vyp1->text(), QStringLiteral("Spracovanie záznamov zo zariadenia DLR4470:"));
        QCOMPARE(f.window->cmb_auta->count(), 2);
        // Items read the plate in brackets, two spaces, then the vehicle's name.
        QCOMPARE(f.window->cmb_auta->itemText(1), QStringLiteral("[ZA555BB]  Druhé"));
        QCOMPARE(f.window->cmb_auta->currentIndex(), 0);
        QVERIFY(!f.window->btn_spoj->isEnabled());
        QVERIFY(!f.window->btn_zmaz->isEnabled());
        QCOMPARE(f.window->lbl_od->text(), QStringLiteral("07"));
        QVERIFY(f.window->findChild<QPushButton*>(QStringLiteral("btn_hlad")));
    }

    void the_program_creates_it_with_the_vehicle_list_of_the_settings_file() {
        // The settings file lists one vehicle with its plate in lower case; the combo shows it
        // upper-cased.
        tripdesk::testing::MainWindowHarness h("[CAR_LIST]\n0001234567=za555bb,Druhé\n");
        h.show();
        auto* window = h.main->form<Tfrm_dlr4470>();
        QVERIFY(window);
        window->show();
        QApplication::processEvents();
        QCOMPARE(window->cmb_auta->count(), 1);
        QCOMPARE(window->cmb_auta->itemText(0), QStringLiteral("[ZA555BB]  Druhé"));
    }

    void status_line_is_one_line_over_its_shadow() {
        Fixture f;
        QApplication::processEvents();
        QLabel* text = f.window->lbl_vyp1;
        QLabel* shadow = f.window->lbl_vyp2;
        QCOMPARE(shadow->text(), text->text());
        // The same place, the shadow behind the text, never a second line.
        QCOMPARE(shadow->geometry(), text->geometry());
        const QObjectList& stack = f.window->children();
        // Qt draws a later child over an earlier sibling, so the text must come after its shadow
        // in children() to stay on top.
        QVERIFY(stack.indexOf(text) > stack.indexOf(shadow));
        // Drawn 1 px down and right, in a darker colour than the text.
        text->ensurePolished();
        shadow->ensurePolished();
        // With equal geometry, the 1 px difference between the contents rects is what shifts the
        // shadow down and right.
        QCOMPARE(shadow->contentsRect().topLeft() - text->contentsRect().topLeft(), QPoint(1, 1));
        QVERIFY(shadow->palette().color(QPalette::WindowText).lightness() <
                text->palette().color(QPalette::WindowText).lightness());
        QCOMPARE(text->palette().color(QPalette::WindowText), QColor(0, 64, 128));
    }

    void search_without_logger_blinks() {
        Fixture f;
        TempFolder empty;
        // An empty port folder offers no port at all to the search.
        use_empty_port_folder(empty);
        f.window->InitDevice();
        QCOMPARE(f.window->lbl_vyp1->text(), QStringLiteral("Zariadenie DLR4470 nebolo nájdené na USB porte !"));
        QCOMPARE(f.window->lbl_vyp2->text(), f.window->lbl_vyp1->text());
        // Ten waits make up the blinking of the not-found message; with no port at all no warning
        // appears.
        QCOMPARE(f.desktop.waits.size(), size_t(10));
        QVERIFY(!f.window->btn_spoj->isEnabled());
        QVERIFY(f.desktop.texts(QMessageBox::Warning).isEmpty());
    }

    // A logger on a port the system refuses to the user looks like no logger
    // to the library: after the usual signal a warning, in the program's
    // language, names the port and the group dialout.
    void search_with_a_refused_port_names_the_group_dialout() {
        Fixture f;
        TempFolder ports;
        // Mode 0755 lets the refused user list the folder, so the refusal comes from the port
        // itself.
        QCOMPARE(::chmod(ports.path().c_str(), 0755), 0);  // the refused user looks inside
        tripdesk::test_support::RefusedPort refused;
        // COM5 in the port folder is a link to the refused device.
        std::filesystem::create_symlink(refused.path(), ports.file("COM5"));
        use_empty_port_folder(ports);
        f.window->set_language(tripdesk::app::kGerman);
        {
            // The search runs as the refused user only within this block.
            tripdesk::test_support::RefusedUser as_user;
            f.window->InitDevice();
        }
        QCOMPARE(f.window->lbl_vyp1->text(), QStringLiteral("Das Gerät DLR4470 wurde am USB-Anschluss nicht gefunden !"));
        QCOMPARE(f.desktop.waits.size(), size_t(10));
        // The warning's reason is the port's path and the system's text for EACCES.
        const std::string reason = ports.file("COM5") + ": " + std::strerror(EACCES);
        QCOMPARE(f.desktop.texts(QMessageBox::Warning),
                 QStringList{QString::fromStdString(tripdesk::app::port_access_refused_text("Tfrm_dlr4470", tripdesk::app::kGerman, reason))});
    }

    void reading_and_erasing() {
        Fixture f;
        // While sim lives, a logger with serial 1234567 and 12 records answers the search.
        LoggerSim sim({"--serial", "1234567", "--records", "12"});
        f.window->InitDevice();
        QCOMPARE(f.window->vyp_port->text(), QStringLiteral("COM3"));
        QCOMPARE(f.window->vyp_serial->text(), QStringLiteral("ID: 0001234567"));
        // The found serial selects its vehicle, the second item.
        QCOMPARE(f.window->cmb_auta->currentIndex(), 1);
        QVERIFY(f.window->btn_spoj->isEnabled());
        QVERIFY(!f.window->btn_zmaz->isEnabled());

        f.window->btn_spojClick();
        QCOMPARE(f.window->lbl_vyp1->text(), QStringLiteral("Spracovanie údajov úspešne dokončené !!!"));
        QVERIFY(f.window->btn_zmaz->isEnabled());
        QVERIFY(f.questions().isEmpty());
        // All 12 records go into one day file in the matched vehicle's image folder.
        QCOMPARE(tripdesk::track::read_records(f.image("011226.gps"), {}).size(), size_t(12));

        // A second reading asks first; No writes nothing.
        f.desktop.answers = {QMessageBox::No};
        // The first reading asked nothing; this one asks the assignment question, and the scripted
        // No stops it with nothing written.
        f.window->btn_spojClick();
        QCOMPARE(f.questions().size(), 1);
        // The question quotes the logger ID and the selected vehicle, separated by CR LF pairs.
        QVERIFY(f.questions()[0].startsWith(QStringLiteral("Potvrdte prosím správne priradenie záznamov:\r\n\r\nID: 0001234567\r\n[ZA555BB]  Druhé")));
        QCOMPARE(f.window->lbl_vyp1->text(), QStringLiteral("Spracovanie záznamov prerušené užívateľom ..."));
        QVERIFY(f.window->btn_spoj->isEnabled());

        f.window->btn_zmazClick();
        QCOMPARE(f.messages(), QStringList{QStringLiteral("Pamäť bola úspešne vymazaná !!!")});
    }

    void failed_dump_keeps_erase_disabled() {
        Fixture f;
        // An earlier day file is put in place so the test can show a failed dump leaves it alone.
        std::filesystem::create_directories(f.image(""));
        write_file(f.image("011226.gps"), "earlier");
        // The simulator keeps quiet at the dump step, so reading fails after the search succeeds.
        LoggerSim sim({"--serial", "1234567", "--records", "12", "--mute", "dump"});
        f.window->InitDevice();
        f.window->btn_spojClick();
        QCOMPARE(f.window->lbl_vyp1->text(), QStringLiteral("Chyba pri čítaní záznamov zo zariadenia DLR4470: 12"));
        // After the failure erasing stays off, and reading stays enabled for another try.
        QVERIFY(!f.window->btn_zmaz->isEnabled());
        QVERIFY(f.window->btn_spoj->isEnabled());
        // The earlier content survives, so nothing was written over the day file.
        QCOMPARE(QString::fromStdString(read_file(f.image("011226.gps"))), QStringLiteral("earlier"));
    }

    // What the window says while it works follows the program's language;
    // the vehicle list's own entries stay as the settings name them.
    void its_texts_follow_the_language() {
        Fixture f;
        // The window is hidden and shown again before its texts are checked in the new language.
        f.window->set_language(tripdesk::app::kGerman);
        f.window->hide();
        f.window->show();
        QCOMPARE(f.window->vyp_port->text(), QStringLiteral("nicht gefunden"));
        QCOMPARE(f.window->cmb_auta->itemText(1), QStringLiteral("[ZA555BB]  Druhé"));
        f.window->set_vehicles({});
        f.window->hide();
        f.window->show();
        // With no vehicles the combo holds one placeholder item in the current language.
        QCOMPARE(f.window->cmb_auta->itemText(0), QStringLiteral("[DL-R4470]  Kein Fahrzeug !!!"));
        {
            TempFolder empty;
            use_empty_port_folder(empty);
            f.window->InitDevice();
            QCOMPARE(f.window->lbl_vyp1->text(),
                     QStringLiteral("Das Gerät DLR4470 wurde am USB-Anschluss nicht gefunden !"));
        }

        f.window->set_language(tripdesk::app::kEnglish);
        f.window->set_vehicles({{"0001234567", "ZA555BB", "Druhé"}});
        f.window->hide();
        f.window->show();
        LoggerSim sim({"--serial", "1234567", "--records", "3"});
        f.window->InitDevice();
        QCOMPARE(f.window->lbl_vyp1->text(), QStringLiteral("The DLR4470 device was found on port:"));
        f.window->btn_spojClick();
        QCOMPARE(f.window->lbl_vyp1->text(), QStringLiteral("Data processing completed successfully !!!"));
        f.desktop.answers = {QMessageBox::No};
        f.window->btn_spojClick();
        QCOMPARE(f.questions().size(), 1);
        QVERIFY(f.questions()[0].startsWith(
            QStringLiteral("Please confirm that the records are assigned correctly:\r\n\r\nID: 0001234567\r\n[ZA555BB]  Druhé")));
        // Switching to Czech just before erasing shows the message follows the language at that
        // moment, without showing the window again.
        f.window->set_language(tripdesk::app::kCzech);
        f.window->btn_zmazClick();
        QCOMPARE(f.messages(), QStringList{QStringLiteral("Paměť byla úspěšně vymazána !!!")});
    }

    // The reading runs off the window thread: during its first pause the
    // window takes the user's Escape, or a close, and the reading stops there,
    // before anything is written; a closed window goes once it has stopped.
    void escape_or_close_stops_a_reading() {
        // Escape leaves the window visible, a close hides it; in both the reading stops the same
        // way.
        const std::pair<const char*, bool> cases[] = {{"escape", false}, {"close", true}};
        for (const auto& [how, closes] : cases) {
            Fixture f;
            LoggerSim sim({"--serial", "1234567", "--records", "12"});
            f.window->InitDevice();
            QVERIFY2(f.window->btn_spoj->isEnabled(), how);
            bool asked = false;
            // The asked flag makes only the first wait act, so later waits during the stop do
            // nothing.
            f.desktop.during_wait = [&, closes = closes] {
                if (asked) return;
                asked = true;
                // Reading is disabled here, proving this wait falls inside a running reading.
                QVERIFY(!f.window->btn_spoj->isEnabled());  // the reading runs meanwhile
                if (closes)
                    f.window->close();
                else
                    QTest::keyClick(f.window.get(), Qt::Key_Escape);
            };
            f.window->btn_spojClick();
            QVERIFY2(asked, how);
            QCOMPARE(f.window->isVisible(), !closes);
            QCOMPARE(f.window->lbl_vyp1->text(), QStringLiteral(" - prerušené používateľom ..."));
            QVERIFY2(f.window->btn_spoj->isEnabled(), how);
            // No day file exists, as the stop came before writing.
            QVERIFY2(!std::filesystem::exists(f.image("011226.gps")), how);
            QVERIFY2(sim.logged("exit"), how);  // the logger left its dump mode
        }
    }

    void erase_failure_names_the_code() {
        Fixture f;
        // Erasing is tried without a search first; the dropped connection gives an error box that
        // names the code.
        LoggerSim sim({"--drop-on", "erase"});
        f.window->btn_zmazClick();
        QCOMPARE(f.messages(), QStringList{QStringLiteral("Chyba počas mazania pamäti: 12")});
    }
};

QTEST_MAIN(Dlr4470WindowTest)
#include "frm_dlr4470_test.moc"
