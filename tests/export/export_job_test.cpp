// An export runs off the window thread: while a long logbook export of dense
// days writes, the main window answers a key at once, its menus refuse a
// second job, Cancel on the progress panel ends the export within a second,
// and neither the output nor a temporary file is left behind.
#include "bench/synthetic_year.h"
#include "common/atomic_file.h"
#include "common/file_system.h"
#include "track/day_file.h"

#include "support/export_window_harness.h"
#include "support/files.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>

#include "ui/shell.h"

using tripdesk::testing::ExportWindowHarness;
using tripdesk::testing::choose;

namespace {

// When a key reached the watched window, and whether a job ran then.
class KeyWatch final : public QObject {
public:
    explicit KeyWatch(Tfrm_main& main) : main_(main) { main.installEventFilter(this); }
    qint64 arrived_ms = -1;
    bool during_job = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F12 &&
            arrived_ms < 0) {
            arrived_ms = clock.elapsed();
            during_job = main_.shell().job_running();
        }
        return QObject::eventFilter(watched, event);
    }

public:
    QElapsedTimer clock;

private:
    Tfrm_main& main_;
};

}  // namespace

class ExportJobTest : public QObject {
    Q_OBJECT

private slots:
    void a_long_export_stays_responsive_and_cancels_without_leaving_files() {
        ExportWindowHarness h;
        // Four months of dense days (30,000 records each): the export writes
        // for a good while.
        std::vector<std::pair<std::string, std::string>> rows;
        for (int month = 1; month <= 4; ++month) {
            for (int day = 1; day <= 28; ++day) {
                const std::string name = tripdesk::track::day_file_name(day, month, 10);
                tripdesk::write_file_atomically(h.card + name, tripdesk::bench::synthetic_day(day, month));
                rows.push_back({name, "1000.0 km"});
            }
        }
        h.set_grid(rows);
        h.main->vyp_inf[0]->setText("BA-123AB");
        h.select_rows(0, static_cast<int>(rows.size()) - 1);
        const std::string out = h.scratch.folder("kj");
        h.main->settings().frm_setexp.OutputDirKJ = out;
        h.desktop.next_file = QString::fromStdString(out + "/chosen");
        h.main->show();

        // Once the export's temporary file stands in the folder, a key is
        // posted to the window; when it has arrived, Cancel is clicked.
        KeyWatch keys(*h.main);
        qint64 posted_ms = -1, cancelled_ms = -1;
        bool menus_refused = false;
        keys.clock.start();
        QTimer poke;
        QObject::connect(&poke, &QTimer::timeout, [&] {
            if (posted_ms < 0 && !std::filesystem::is_empty(out)) {
                posted_ms = keys.clock.elapsed();
                QCoreApplication::postEvent(h.main.get(),
                                            new QKeyEvent(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier));
            } else if (keys.arrived_ms >= 0 && cancelled_ms < 0) {
                menus_refused =
                    !h.main->menu_item("men_expkml")->isEnabled() && !h.main->menu_item("men_expkj")->isEnabled();
                auto* cancel = h.main->findChild<QPushButton*>("btn_prerus");
                QVERIFY(cancel && cancel->isVisible());
                QVERIFY(h.main->shell().job_running());
                cancelled_ms = keys.clock.elapsed();
                QTest::mouseClick(cancel, Qt::LeftButton);
            }
        });
        poke.start(1);
        choose(*h.main, "men_expkj");
        const qint64 ended_ms = keys.clock.elapsed();

        QVERIFY(keys.during_job);
        QVERIFY2(keys.arrived_ms - posted_ms < 100, qPrintable(QString::number(keys.arrived_ms - posted_ms)));
        QVERIFY(menus_refused);
        QVERIFY(cancelled_ms > 0);
        QVERIFY2(ended_ms - cancelled_ms < 1000, qPrintable(QString::number(ended_ms - cancelled_ms)));
        // No output, no temporary file.
        QVERIFY(std::filesystem::is_empty(out));
        QCOMPARE(h.main->status_text(2), QString::fromUtf8(" - prerušené používateľom ..."));
        QVERIFY(h.desktop.texts(QMessageBox::Critical).empty());
        // The menus work again, the panel is gone and the grid is back.
        QVERIFY(h.main->menu_item("men_expkj")->isEnabled());
        QVERIFY(!h.main->pnl_loads->isVisible());
        QVERIFY(h.main->str_grid->isVisible());
        QVERIFY(!h.main->shell().job_running());
    }
};

QTEST_MAIN(ExportJobTest)
#include "export_job_test.moc"
