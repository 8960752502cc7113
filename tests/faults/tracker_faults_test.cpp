// The firmware window while the simulated tracker fails in the middle of an
// upload: unplugged (its port vanishes) or gone silent. The reply time limit
// ends the exchange with an error line, the window's buttons come back, and
// the next upload to a working tracker goes through.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <memory>

#include "device/termios_link.h"
#include "device/ui/event_loop_sleeper.h"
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

// Qt Test class. init builds a fresh temporary folder, firmware image and scripted desktop before
// each data row, and each test builds its own window on top of them.
class TrackerFaultsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TempFolder> folder_;
    fs::path work_;
    std::unique_ptr<ScriptedDesktop> desktop_;

    // Creates sys/class/tty under the work folder for port listing and passes the colon-separated
    // ports. The 1000 ms reply limit bounds each wait for a vanished or silent tracker, and the 15
    // s check below relies on it.
    TrackerAccess options(const std::string& ports) {
        TrackerAccess o;
        fs::create_directories(work_ / "sys" / "class" / "tty");
        o.ports = PortSources{work_.string(), ports};
        o.make_link = [] { return std::make_unique<TermiosLink>(); };
        // The event-loop sleeper keeps the window processing events while the upload waits.
        o.sleeper = &event_loop_sleeper();
        o.update.reply_timeout_ms = 1000;
        o.update.echo_wait_ms = 40;
        return o;
    }

    static QStringList memo_lines(const Tfrm_swup& w) { return w.mem_status->toPlainText().split('\n'); }

    // On failure, QVERIFY2 returns from this helper only. The upload runs to its end inside
    // btn_uploadClick, which is why elapsed time can be measured around the call.
    static void upload_to(Tfrm_swup& w, const std::string& port) {
        const int index = w.cmb_porty->findText(QString::fromStdString(port));
        QVERIFY2(index >= 0, port.c_str());
        w.cmb_porty->setCurrentIndex(index);
        w.btn_uploadClick();
    }

private slots:
    void init() {
        folder_ = std::make_unique<TempFolder>();
        work_ = folder_->path();
        // 1025 bytes filled with i*7 wrapped to a byte. The working tracker records 9*128 = 1152
        // bytes, so the image is sent as nine 128-byte pages with the last one padded.
        std::string image(1025, '\0');
        for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<char>(i * 7);
        tripdesk::testing::write_file(folder_->file("M7_FWHG1C.BIN"), image);
        desktop_ = std::make_unique<ScriptedDesktop>();
        // The scripted desktop answers the first message box with No and offers the image to the
        // next file dialog.
        desktop_->answers = {QMessageBox::No};
        desktop_->next_file = QString::fromStdString(folder_->file("M7_FWHG1C.BIN"));
    }
    void cleanup() { folder_.reset(); }

    void failing_tracker_ends_with_an_error_and_the_window_works_again_data() {
        QTest::addColumn<QString>("fault");
        // The fault flag is followed by "3" in the test, the page at which the tracker fails.
        QTest::newRow("unplugged at page 3") << "--vanish-at-page";
        QTest::newRow("silent at page 3") << "--silent-at-page";
    }
    void failing_tracker_ends_with_an_error_and_the_window_works_again() {
        QFETCH(QString, fault);
        SimulatedTracker failing({"--ident", "SN:00000000000001HG10", fault.toStdString(), "3"});
        SimulatedTracker working({"--ident", "SN:00000000000001HG10"});
        // Both ports are joined with ':', so the window's port list offers both.
        Tfrm_swup w(options(failing.port() + ":" + working.port()), *desktop_);
        w.show();
        // Picks the image through the scripted file dialog; the upload button is enabled only
        // after that.
        w.btn_vyberClick();
        QVERIFY(w.btn_upload->isEnabled());

        QElapsedTimer clock;
        clock.start();
        upload_to(w, failing.port());
        // Bounded by the reply time limit, not by the tracker.
        QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
        const QStringList lines = memo_lines(w);
        QVERIFY2(lines.last().contains("Error") || lines.last().contains("!!!"), qPrintable(lines.join(" | ")));
        QVERIFY(!lines.join("\n").contains("finishcode: 6 ... OK"));
        // The failing tracker accepted pages 1 and 2 before failing at page 3.
        QVERIFY(failing.stat("pages_accepted") == 2);
        QVERIFY(w.btn_upload->isEnabled() && w.btn_term->isEnabled() && w.btn_zatvor->isEnabled());
        QVERIFY(desktop_->texts(QMessageBox::Critical).isEmpty());

        // Reusing the same window shows that the failed exchange left no state behind that blocks
        // a new upload.
        upload_to(w, working.port());
        QCOMPARE(memo_lines(w).last(), QString("- upload finishcode: 6 ... OK"));
        QCOMPARE(working.recorded_image().size(), size_t(9 * 128));
    }
};

// The moc include is needed because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TrackerFaultsTest)
#include "tracker_faults_test.moc"
