// The identification and firmware windows, offscreen, against the
// simulated tracker.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/languages.h"
#include "device/dtr_recording_link.h"
#include "device/port_paced_sleeper.h"
#include "device/ui/event_loop_sleeper.h"
#include "device/ui/frm_readsn.h"
#include "device/ui/frm_swup.h"
#include "device/ui/tracker_access.h"
#include "support/files.h"
#include "support/scripted_desktop.h"
#include "support/simulated_tracker.h"
#include "support/temp_folder.h"

using namespace tripdesk::device;
using namespace tripdesk::device::ui;
using tripdesk::testing::ScriptedDesktop;
using tripdesk::testing::SimulatedTracker;
using tripdesk::testing::TempFolder;
namespace fs = std::filesystem;

// A port the system refuses to the user (who is no member of the group dialout).
class RefusedLink final : public SerialLink {
public:
    // Throws the same open error a real port gives, with errno EACCES, so the windows take the
    // refused path without a real refused device.
    void open(const std::string&) override { throw SerialError(kUnableToOpenPortText, EACCES); }
    // The other members do nothing, since open never succeeds.
    void close() override {}
    bool is_open() const override { return false; }
    void purge() override {}
    void set_dtr(bool) override {}
    int pending() override { return 0; }
    int write(const std::string&) override { return 0; }
    std::string read(int) override { return {}; }
};

// What a window says about a refused port, in a language.
QString refusal_advice(const char* window_class, int language) {
    // The advice the program's texts hold for this window, language and system reason. Tests
    // compare with it instead of spelling out each language.
    return QString::fromStdString(tripdesk::app::port_access_refused_text(window_class, language, std::strerror(EACCES)));
}

class DeviceWindowsTest : public QObject {
    Q_OBJECT

    // Holds the firmware images and a system tree whose sysfs has one USB
    // converter (ttyUSB0) and one plain port.
    std::unique_ptr<TempFolder> work_;
    fs::path system_root_;
    // Error boxes are critical ones, the update's questions information boxes.
    std::unique_ptr<ScriptedDesktop> desktop_;
    // Real waits on the window's event loop while a port is open, no others.
    std::unique_ptr<tripdesk::device::testing::PortPacedSleeper> sleeper_;

    // Builds the windows' access options. extra_ports is a colon-separated list of additional
    // ports, and with_converter adds ttyUSB0 to the fake sysfs.
    TrackerAccess options(const std::string& extra_ports, bool with_converter = false) {
        TrackerAccess o;
        // The tree is cleared first, so one test can call options twice, with and without the
        // converter.
        fs::remove_all(system_root_);
        const fs::path sysfs = system_root_ / "sys";
        fs::create_directories(sysfs / "class" / "tty");
        auto add = [&](const std::string& name, const std::string& device) {
            fs::create_directories(sysfs / "devices" / device);
            fs::create_directories(sysfs / "class" / "tty" / name);
            // Each tty is a class/tty entry whose device link points into devices. ttyUSB0's path
            // goes through a USB device, ttyS0's through a plain one.
            fs::create_directory_symlink(sysfs / "devices" / device, sysfs / "class" / "tty" / name / "device");
        };
        add("ttyS0", "pnp0/00:01");
        if (with_converter) add("ttyUSB0", "pci0000:00/usb1/1-1/1-1:1.0/ttyUSB0");
        o.ports = PortSources{system_root_.string(), extra_ports};
        // Links come from the sleeper, which then knows when a port is open and waits for real
        // only then.
        o.make_link = [this] { return sleeper_->make_link(); };
        o.sleeper = sleeper_.get();
        // Short timeouts keep the update tests fast: 1000 ms for a reply and 40 ms for the echo.
        o.update.reply_timeout_ms = 1000;
        o.update.echo_wait_ms = 40;
        return o;
    }

    static QStringList memo_lines(const Tfrm_swup& w) { return w.mem_status->toPlainText().split('\n'); }

    std::string write_image(const std::string& name, size_t size) {
        const std::string path = work_->file(name);
        std::string bytes(size, '\0');
        // Bytes i*13 modulo 256 make an image whose pages differ from one another.
        for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 13);
        tripdesk::testing::write_file(path, bytes);
        return path;
    }

private slots:
    void init() {
        work_ = std::make_unique<TempFolder>();
        system_root_ = work_->file("root");
        desktop_ = std::make_unique<ScriptedDesktop>();
        // Every question box is answered No unless a test says otherwise.
        desktop_->answers = {QMessageBox::No};
        // Wraps the event-loop sleeper, so real waits keep the window responsive.
        sleeper_ = std::make_unique<tripdesk::device::testing::PortPacedSleeper>(event_loop_sleeper());
    }
    // Dropping the folder deletes the images and the fake root between tests.
    void cleanup() { work_.reset(); }

    void readsn_show_lists_ports_and_preselects() {
        Tfrm_readsn w(options("/dev/pts/998:/dev/pts/999", true), *desktop_);
        w.set_current_port("/dev/pts/999");
        w.show();
        // The four ports are ttyS0 and ttyUSB0 from sysfs plus the two extra ports. The extra
        // ports come first.
        QCOMPARE(w.cmb_porty->count(), 4);
        QCOMPARE(w.cmb_porty->itemText(0), QString("/dev/pts/998"));
        // The converter wins over the remembered port.
        QCOMPARE(w.cmb_porty->currentText(), QString("ttyUSB0"));
        // Before any identification the serial shows placeholders and the alert panel three
        // spaces.
        QCOMPARE(w.lbl_serial->text(), QString("SN:??????????????????"));
        QCOMPARE(w.lbl_vyp2->text(), w.lbl_vyp1->text());
        QCOMPARE(w.pnl_alert->text(), QString("   "));
        w.hide();

        Tfrm_readsn plain(options("/dev/pts/998:/dev/pts/999"), *desktop_);
        plain.set_current_port("/dev/pts/999");
        plain.show();
        // Without a converter the remembered port is preselected.
        QCOMPARE(plain.cmb_porty->currentText(), QString("/dev/pts/999"));
    }

    void readsn_identifies_and_copies() {
        SimulatedTracker sim({"--ident", "SN:00000000000001HEB0"});
        Tfrm_readsn w(options(sim.port()), *desktop_);
        w.show();
        // The clipboard gets a known value first, so the copy can be seen.
        QApplication::clipboard()->setText("before");
        w.btn_readsnClick();
        QCOMPARE(w.lbl_serial->text(), QString("SN:00000000000001HEB0"));
        QCOMPARE(w.lbl_inf00->text(), QString("verzia 1.30"));
        QCOMPARE(w.lbl_inf01->text(), QString("8.000 MHz"));
        QCOMPARE(w.lbl_inf02->text(), QString("Bluetooth"));
        QCOMPARE(QApplication::clipboard()->text(), QString("SN:00000000000001HEB0"));
        QCOMPARE(w.btn_readsn->text(), QString("Identifikovať zariadenie ..."));
        QVERIFY(w.btn_readsn->isEnabled());
        // The port that was used successfully is the one the window would save.
        QCOMPARE(w.port_to_save(), sim.port());

        // Without the copy box the clipboard keeps what it had.
        w.chk_copy->setChecked(false);
        QApplication::clipboard()->setText("before");
        w.btn_readsnClick();
        QCOMPARE(QApplication::clipboard()->text(), QString("before"));
    }

    void readsn_failed_second_attempt_keeps_nothing_of_the_first() {
        SimulatedTracker sim({"--ident", "SN:00000000000001HEB0"});
        TrackerAccess access = options(sim.port() + ":/nonexistent/ttyX");
        // The real event-loop sleeper is used here instead of the paced one, so the failure's
        // blinking takes real time the timer can measure.
        access.sleeper = &event_loop_sleeper();  // the blinking is timed here
        Tfrm_readsn w(access, *desktop_);
        w.show();
        w.cmb_porty->setCurrentIndex(w.cmb_porty->findText(QString::fromStdString(sim.port())));
        w.btn_readsnClick();
        QCOMPARE(w.lbl_inf00->text(), QString("verzia 1.30"));

        w.cmb_porty->setCurrentIndex(w.cmb_porty->findText("/nonexistent/ttyX"));
        QElapsedTimer timer;
        timer.start();
        w.btn_readsnClick();
        // Blinking takes 3 x 400 ms; no 900 ms wait after a failure.
        QVERIFY(timer.elapsed() >= 1200);
        QVERIFY(timer.elapsed() < 2000);
        QCOMPARE(w.lbl_serial->text(), QString("SN:??????????????????"));
        // Every field from the first success is reset to [NONE]. The clipboard gets the
        // placeholder serial because copying is still on.
        QCOMPARE(w.lbl_inf00->text(), QString("[NONE]"));
        QCOMPARE(w.lbl_inf01->text(), QString("[NONE]"));
        QCOMPARE(w.lbl_inf02->text(), QString("[NONE]"));
        QCOMPARE(w.pnl_alert->text(), QString("   "));
        QCOMPARE(QApplication::clipboard()->text(), QString("SN:??????????????????"));
        // The failed port still becomes the current port.
        QCOMPARE(w.current_port(), std::string("/nonexistent/ttyX"));
    }

    // A refused port: the failure signal as for any port that cannot be
    // opened, then a warning in the program's language.
    void readsn_refused_port_names_the_group_dialout_in_the_windows_language() {
        TrackerAccess access = options("/dev/ttyUSB7");
        access.make_link = [] { return std::make_unique<RefusedLink>(); };
        tripdesk::device::testing::ManualClock clock;  // the failure signal blinks without waiting
        access.sleeper = &clock;
        Tfrm_readsn w(access, *desktop_);
        w.show();
        w.set_language(tripdesk::app::kCzech);
        w.btn_readsnClick();
        QCOMPARE(w.lbl_serial->text(), QString("SN:??????????????????"));
        // Exactly one warning box, in Czech, carrying the system's reason for EACCES.
        QCOMPARE(desktop_->texts(QMessageBox::Warning), QStringList{refusal_advice("Tfrm_readsn", tripdesk::app::kCzech)});
        QVERIFY(w.btn_readsn->isEnabled());
    }

    void unreadable_port_list_shows_error_and_empty_chooser() {
        TrackerAccess o = options("/dev/pts/998");
        // With a missing root the port listing fails: one critical box with code 2 and an empty
        // chooser, although an extra port was given.
        o.ports.system_root = "/nonexistent-root";
        Tfrm_swup w(o, *desktop_);
        w.show();
        QCOMPARE(desktop_->texts(QMessageBox::Critical), QStringList({"Registry error (win error code: 2)"}));
        QCOMPARE(w.cmb_porty->count(), 0);
    }

    void readsn_remembers_current_port_when_nothing_selected() {
        Tfrm_readsn w(options(""), *desktop_);
        w.set_current_port("ttyUSB7");
        w.show();
        // Index -1 means nothing is chosen, so port_to_save falls back to the remembered port.
        w.cmb_porty->setCurrentIndex(-1);
        QCOMPARE(w.port_to_save(), std::string("ttyUSB7"));
    }

    void swup_show_reports_converter() {
        Tfrm_swup w(options("", true), *desktop_);
        w.show();
        // With a converter present, showing the window logs where the device was detected.
        QCOMPARE(w.mem_status->toPlainText(), QString("- device detected at serial port: ttyUSB0"));
        QCOMPARE(w.edt_fwfile->text(), QString("[no file selected]"));
        // Upload stays disabled until an image is loaded.
        QVERIFY(!w.btn_upload->isEnabled());
        QVERIFY(w.btn_vyber->isEnabled());
    }

    void swup_loads_and_updates() {
        SimulatedTracker sim({"--ident", "SN:00000000000001HG10"});
        Tfrm_swup w(options(sim.port()), *desktop_);
        w.show();
        // next_file is what the scripted file dialog returns. 1025 bytes need 9 pages of 128,
        // since 8 pages hold only 1024.
        desktop_->next_file = QString::fromStdString(write_image("M7_FWHG1C.BIN", 1025));
        w.btn_vyberClick();
        QCOMPARE(w.edt_fwfile->text(), QString("M7_FWHG1C.BIN"));
        QVERIFY(w.lbl_date->text().startsWith("HG1C ("));
        QCOMPARE(w.lbl_id1->text(), QString("PACK_C"));
        QCOMPARE(w.lbl_id2->text(), QString("[none]"));
        QCOMPARE(memo_lines(w),
                 QStringList({" - buffering binary image ... OK", " - 9 pages succesfully loaded ..."}));
        QVERIFY(w.btn_upload->isEnabled());

        w.cmb_porty->setCurrentIndex(0);  // the first entry connects too
        w.btn_uploadClick();
        // No question box was shown, so the update went ahead without asking.
        QVERIFY(desktop_->texts(QMessageBox::Information).isEmpty());
        const QStringList lines = memo_lines(w);
        QCOMPARE(lines.first(), QString::fromStdString("- connected to device using serial port: " + sim.port()));
        QCOMPARE(lines.last(), QString("- upload finishcode: 6 ... OK"));
        QCOMPARE(w.lbl_id2->text(), QString("PACK_B"));
        // When the update ends the progress bar is back at 0 and all three buttons are enabled.
        QCOMPARE(w.bar_stat->value(), 0);
        QVERIFY(w.btn_upload->isEnabled() && w.btn_term->isEnabled() && w.btn_zatvor->isEnabled());
        // The tracker received exactly 9 whole pages: the 1025 bytes plus padding.
        QCOMPARE(sim.recorded_image().size(), size_t(9 * 128));
    }

    // The update's exchange, its waits included, runs off the window thread.
    void swup_update_waits_off_the_window_thread() {
        struct NotingSleeper final : tripdesk::device::Sleeper {
            explicit NotingSleeper(Sleeper& real) : real(real) {}
            void sleep_ms(int ms) override {
                // Counts each wait by the thread it runs on. The counters are atomic because the
                // update's thread and the test's thread both use them.
                ++(QThread::currentThread() == qApp->thread() ? on_window_thread : off_window_thread);
                real.sleep_ms(ms);
            }
            Sleeper& real;
            std::atomic<int> on_window_thread{0};
            std::atomic<int> off_window_thread{0};
        };
        SimulatedTracker sim({"--ident", "SN:00000000000001HG10"});
        NotingSleeper noting(*sleeper_);
        TrackerAccess access = options(sim.port());
        access.sleeper = &noting;
        Tfrm_swup w(access, *desktop_);
        w.show();
        desktop_->next_file = QString::fromStdString(write_image("M7_FWHG1C.BIN", 1025));
        w.btn_vyberClick();
        // Only the window-thread count is cleared; the off-thread count starts at zero and loading
        // does not touch it.
        noting.on_window_thread = 0;  // loading the image stays on the window thread
        w.btn_uploadClick();
        QCOMPARE(memo_lines(w).last(), QString("- upload finishcode: 6 ... OK"));
        // Taken together, the checks show that waits happened and none of them ran on the window
        // thread.
        QVERIFY(noting.off_window_thread > 0);
        QCOMPARE(noting.on_window_thread.load(), 0);
    }

    void swup_unsuitable_image_asks_and_no_aborts() {
        SimulatedTracker sim({"--ident", "SN:00000000000001HG10"});
        Tfrm_swup w(options(sim.port()), *desktop_);
        w.show();
        // The window asks whether to install this image, and the scripted No aborts the update.
        desktop_->next_file = QString::fromStdString(write_image("M7_FWHC0A.BIN", 1500));
        w.btn_vyberClick();
        w.btn_uploadClick();
        QCOMPARE(desktop_->texts(QMessageBox::Information).size(), 1);
        QVERIFY(desktop_->texts(QMessageBox::Information)[0].startsWith("Firmware nieje určený pre túto verziu hardwaru zariadenia !!!\r\n\r\n"));
        QCOMPARE(memo_lines(w).last(), QString("- firmware update aborted by user !!!"));
        // Upload stays possible after the abort.
        QVERIFY(w.btn_upload->isEnabled());
    }

    void swup_refuses_small_file_and_reports_unreadable_file() {
        Tfrm_swup w(options(""), *desktop_);
        w.show();
        desktop_->next_file = QString::fromStdString(write_image("M7_FWHG1C.BIN", 2048));
        w.btn_vyberClick();
        QVERIFY(w.btn_upload->isEnabled());
        // A rejected choice leaves nothing to upload.
        desktop_->next_file = QString::fromStdString(write_image("M7_FWHG1C.BIN", 1024));
        // Other tests load images of 1025 and 1500 bytes, while 1024 is refused here, so an image
        // must be larger than 1024 bytes.
        w.btn_vyberClick();
        QCOMPARE(memo_lines(w), QStringList({" - invalid firmware binary !!!"}));
        QVERIFY(!w.btn_upload->isEnabled());

        desktop_->next_file = "/nonexistent/M7_FWHG1C.BIN";
        // An unreadable path gives one critical box and leaves no image loaded, not even the
        // earlier one.
        w.btn_vyberClick();
        QCOMPARE(desktop_->texts(QMessageBox::Critical).size(), 1);
        QVERIFY(!w.image().loaded());
        QVERIFY(!w.btn_upload->isEnabled());
    }

    void swup_terminal_shows_received_text_and_closing_stops_it() {
        SimulatedTracker sim({"--stream", "hello\\r\\n", "--stream-ms", "30"});
        Tfrm_swup w(options(sim.port()), *desktop_);
        w.show();
        // Starting the terminal starts a timer and disables upload while the timer runs.
        w.btn_termClick();
        QVERIFY(w.tmr_term->isActive());
        QVERIFY(!w.btn_upload->isEnabled());
        // Waits up to 3 s for three hellos sent 30 ms apart.
        QTRY_VERIFY_WITH_TIMEOUT(w.mem_status->toPlainText().count("hello") >= 3, 3000);
        const QStringList lines = memo_lines(w);
        QCOMPARE(lines[1], QString("- reseting device using DTR ...  OK"));
        QCOMPARE(lines[3], QString("hello"));
        // Closing the window stops the timer.
        w.close();
        QVERIFY(!w.tmr_term->isActive());
    }

    // The status log, the question, the dialog and the link errors follow the
    // window's language: German here, the Slovak (English) lines above.
    void swup_texts_follow_the_language() {
        Tfrm_swup detecting(options("", true), *desktop_);
        detecting.set_language(tripdesk::app::kGerman);
        detecting.show();
        // A language set before show already applies to the detection line.
        QCOMPARE(detecting.mem_status->toPlainText(), QString::fromUtf8("- Gerät erkannt am seriellen Anschluss: ttyUSB0"));

        SimulatedTracker sim({"--ident", "SN:00000000000001HG10"});
        Tfrm_swup w(options(sim.port()), *desktop_);
        w.set_language(tripdesk::app::kGerman);
        w.show();
        desktop_->next_file = QString::fromStdString(write_image("M7_FWHC0A.BIN", 1025));
        w.btn_vyberClick();
        // The file dialog's filter is translated too.
        QCOMPARE(desktop_->file_dialogs.back().filter, QString::fromUtf8("Firmware-Binärdateien (*.BIN)"));
        QCOMPARE(memo_lines(w), QStringList({" - Binärabbild wird gepuffert ... OK", " - 9 Seiten erfolgreich geladen ..."}));
        // Sets the answers for the next question boxes, here a single No.
        desktop_->answer_boxes({QMessageBox::No});
        w.cmb_porty->setCurrentIndex(w.cmb_porty->findText(QString::fromStdString(sim.port())));
        w.btn_uploadClick();
        QCOMPARE(desktop_->texts(QMessageBox::Information).size(), 1);
        QVERIFY(desktop_->texts(QMessageBox::Information)[0].startsWith(
            QString::fromUtf8("Diese Firmware ist nicht für diese Hardwareversion des Geräts bestimmt !!!\r\n\r\n")));
        QCOMPARE(memo_lines(w).mid(0, 2),
                 QStringList({QString::fromStdString("- mit dem Gerät verbunden über den seriellen Anschluss: " + sim.port()),
                              "- Seriennummer wird gelesen ... OK"}));
        QCOMPARE(memo_lines(w).mid(3), QStringList({QString::fromUtf8("- FW-Kompatibilität wird geprüft ... Fehler"),
                                                    "- Firmware-Aktualisierung vom Benutzer abgebrochen !!!"}));
        fs::remove(desktop_->next_file.toStdString());

        Tfrm_swup missing(options("/nonexistent/ttyX"), *desktop_);
        missing.set_language(tripdesk::app::kCzech);
        missing.show();
        missing.btn_termClick();
        // Code 2 because the path does not exist, shown in Czech.
        QCOMPARE(desktop_->texts(QMessageBox::Critical), QStringList({QString::fromUtf8("Nelze otevřít COM port (chybový kód: 2)")}));
        // The terminal stays started after the open error, so a second click stops it.
        missing.btn_termClick();
    }

    // The update and the terminal say, in the program's language, what to do
    // about a port the system refuses: join the group dialout, log in again.
    void swup_refused_port_names_the_group_dialout_in_the_windows_language() {
        TrackerAccess access = options("/dev/ttyUSB7");
        access.make_link = [] { return std::make_unique<RefusedLink>(); };
        Tfrm_swup w(access, *desktop_);
        w.show();
        desktop_->next_file = QString::fromStdString(write_image("M7_FWHG1C.BIN", 1500));
        w.btn_vyberClick();

        w.btn_uploadClick();  // Slovak until the program says otherwise
        // The last two log lines are the port failure and the advice for this window in Slovak.
        QCOMPARE(memo_lines(w).mid(memo_lines(w).size() - 2),
                 QStringList({"- cannot open COM port !!!", "- " + refusal_advice("Tfrm_swup", tripdesk::app::kSlovak)}));

        w.set_language(tripdesk::app::kGerman);
        w.btn_uploadClick();
        QCOMPARE(memo_lines(w).last(), "- " + refusal_advice("Tfrm_swup", tripdesk::app::kGerman));
        // The German advice still names the group dialout as it is.
        QVERIFY(memo_lines(w).last().contains(" dialout "));

        w.set_language(tripdesk::app::kEnglish);
        w.btn_termClick();
        QCOMPARE(memo_lines(w).last(), "- " + refusal_advice("Tfrm_swup", tripdesk::app::kEnglish));
        // The terminal shows the open error with code 13 in a critical box, while the advice goes
        // to the log.
        QCOMPARE(desktop_->texts(QMessageBox::Critical), QStringList({"Unable to open com port (win error code: 13)"}));
        // Stops the terminal that was counted as started.
        w.btn_termClick();
        fs::remove(desktop_->next_file.toStdString());
    }

    // The terminal's button says what a click does, in the program's language.
    void swup_terminal_button_says_whether_it_starts_or_stops() {
        Tfrm_swup w(options("/nonexistent/ttyX"), *desktop_);
        w.show();
        QCOMPARE(w.btn_term->text(), QString::fromUtf8("Spustiť ako terminál"));
        // The terminal counts as started even when its port cannot be opened, so the button offers
        // to stop it.
        w.btn_termClick();
        QCOMPARE(w.btn_term->text(), QString::fromUtf8("Zastaviť terminál"));
        // A language switch relabels the button for the terminal's current state.
        w.set_language(tripdesk::app::kGerman);
        QCOMPARE(w.btn_term->text(), QString("Terminal beenden"));
        w.btn_termClick();
        QCOMPARE(w.btn_term->text(), QString("Als Terminal starten"));
        w.btn_termClick();
        w.close();  // closing ends the terminal
        QCOMPARE(w.btn_term->text(), QString("Als Terminal starten"));
    }

    void swup_terminal_on_missing_port_shows_link_error() {
        Tfrm_swup w(options("/nonexistent/ttyX"), *desktop_);
        w.show();
        w.btn_termClick();
        QCOMPARE(desktop_->texts(QMessageBox::Critical), QStringList({"Unable to open com port (win error code: 2)"}));
        // The timer keeps running after the open error; the second click stops it.
        QVERIFY(w.tmr_term->isActive());
        w.btn_termClick();
        QVERIFY(!w.tmr_term->isActive());
    }
};

QTEST_MAIN(DeviceWindowsTest)
#include "device_windows_test.moc"
