// Long work runs off the window thread: its reports reach the window's
// reporter on the window thread in the order they were made, the window
// thread keeps handling events meanwhile, a cancelled job stops at its next
// pump or pause, and one job runs at a time; while a job runs, the window's
// readability pauses let the user's input through.
#include <QElapsedTimer>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <qpa/qwindowsysteminterface.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

#include "support/recording_progress.h"
#include "ui/job_runner.h"
#include "ui/qt_desktop.h"

using tripdesk::Cancelled;
using tripdesk::Progress;
using tripdesk::testing::RecordingProgress;
using tripdesk::ui::JobRunner;

namespace {

// Records what reached it and on which thread.
class ThreadCheckingProgress final : public RecordingProgress {
public:
    void title(const tripdesk::Text& text) override {
        on_window_thread = on_window_thread && QThread::currentThread() == qApp->thread();
        RecordingProgress::title(text);
    }
    void status(const tripdesk::Text& text) override {
        on_window_thread = on_window_thread && QThread::currentThread() == qApp->thread();
        RecordingProgress::status(text);
    }
    bool on_window_thread = true;
};

// Counts the key presses that reach any widget.
class KeyCount final : public QObject {
public:
    KeyCount() { qApp->installEventFilter(this); }
    int pressed = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && watched->isWidgetType()) ++pressed;
        return QObject::eventFilter(watched, event);
    }
};

// A window's reporter that makes its readability pause after a title, as
// the main window's does.
class PausingTitle final : public Progress {
public:
    explicit PausingTitle(std::function<int()> pause) : pause_(std::move(pause)) {}
    void title(const tripdesk::Text&) override { keys_during_pause = pause_(); }
    int keys_during_pause = -1;

private:
    std::function<int()> pause_;
};

}  // namespace

class JobRunnerTest : public QObject {
    Q_OBJECT

private slots:
    void reports_reach_the_window_thread_in_order() {
        std::vector<int> pauses;
        JobRunner runner([&](int ms) { pauses.push_back(ms); });
        ThreadCheckingProgress shown;
        bool worked_off_window_thread = false;
        runner.run(shown, [&](Progress& progress) {
            worked_off_window_thread = QThread::currentThread() != qApp->thread();
            progress.title(tripdesk::Text::plain(" - Generujem ..."));
            progress.maximum(3);
            for (int i = 0; i < 3; ++i) {
                progress.step();
                progress.status(tripdesk::Text::plain(" - deň " + std::to_string(i) + " ..."));
                progress.pump();
            }
            progress.pause(400);
            progress.position(3);
        });
        QVERIFY(worked_off_window_thread);
        QVERIFY(shown.on_window_thread);
        const std::vector<std::string> expected{"title  - Generujem ...", "max 3",  "step", "status  - deň 0 ...",
                                                "step",                   "status  - deň 1 ...",
                                                "step",                   "status  - deň 2 ...", "pos 3"};
        QCOMPARE(shown.events, expected);
        QCOMPARE(pauses, std::vector<int>{400});
        QVERIFY(!runner.running());
    }

    void the_window_thread_handles_events_while_the_work_runs() {
        JobRunner runner([](int) {});
        RecordingProgress shown;
        int ticks = 0;
        QTimer clock;
        QObject::connect(&clock, &QTimer::timeout, [&] { ++ticks; });
        clock.start(5);
        runner.run(shown, [](Progress& progress) {
            progress.status(tripdesk::Text::plain(" - pracujem ..."));
            progress.pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        });
        // A window thread blocked by the work would see one tick at most.
        QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
    }

    // The window shows a job's first report before it handles anything
    // else, and a job that reports nothing leaves it its events after a moment.
    void the_first_report_comes_first_and_silence_does_not_block() {
        JobRunner runner([](int) {});
        RecordingProgress shown;
        QStringList seen;
        QTimer clock;
        QObject::connect(&clock, &QTimer::timeout, [&] { seen << QString::number(shown.titles.size()); });
        clock.start(0);
        runner.run(shown, [](Progress& progress) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            progress.title(tripdesk::Text::plain("Prebieha ..."));
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        });
        QVERIFY(!seen.isEmpty());
        QCOMPARE(seen.front(), QString("1"));

        int ticks = 0;
        QObject::connect(&clock, &QTimer::timeout, [&] { ++ticks; });
        runner.run(shown, [](Progress&) { std::this_thread::sleep_for(std::chrono::milliseconds(1500)); });
        QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
    }

    void a_cancelled_job_stops_at_its_next_pump_and_pause() {
        for (const bool at_pause : {false, true}) {
            JobRunner runner([](int) { std::this_thread::sleep_for(std::chrono::milliseconds(1)); });
            RecordingProgress shown;
            QTimer::singleShot(50, &runner, [&] { runner.cancel(); });
            QElapsedTimer elapsed;
            elapsed.start();
            bool cancelled = false;
            try {
                runner.run(shown, [&](Progress& progress) {
                    // Runs until cancelled, or fails the test after 10 s.
                    while (elapsed.elapsed() < 10'000) {
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                        if (at_pause)
                            progress.pause(10);
                        else
                            progress.pump();
                    }
                });
            } catch (const Cancelled&) {
                cancelled = true;
            }
            QVERIFY(cancelled);
            QVERIFY2(elapsed.elapsed() < 5'000, qPrintable(QString::number(elapsed.elapsed())));
            QVERIFY(!runner.running());
        }
    }

    void the_work_sees_the_cancellation_without_throwing() {
        JobRunner runner([](int) {});
        RecordingProgress shown;
        QTimer::singleShot(20, &runner, [&] { runner.cancel(); });
        bool seen = false;
        runner.run(shown, [&](Progress& progress) {
            progress.pump();
            for (int i = 0; i < 10'000 && !seen; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                seen = progress.cancelled();
            }
        });
        QVERIFY(seen);
    }

    void a_failure_of_the_work_reaches_the_caller() {
        JobRunner runner([](int) {});
        RecordingProgress shown;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, runner.run(shown, [](Progress& progress) {
            progress.status(tripdesk::Text::plain("pred chybou"));
            throw std::runtime_error("disk full");
        }));
        QCOMPARE(shown.statuses, std::vector<std::string>{"pred chybou"});
        // The runner takes the next job.
        bool ran = false;
        runner.run(shown, [&](Progress&) { ran = true; });
        QVERIFY(ran);
    }

    void one_job_at_a_time() {
        JobRunner runner([](int) {});
        RecordingProgress shown;
        std::vector<bool> changes;
        QObject::connect(&runner, &JobRunner::running_changed, [&](bool running) { changes.push_back(running); });
        bool second_refused = false;
        QTimer::singleShot(10, &runner, [&] {
            try {
                runner.run(shown, [](Progress&) {});
            } catch (const std::logic_error&) {
                second_refused = true;
            }
        });
        runner.run(shown, [](Progress& progress) {
            progress.pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        });
        QVERIFY(second_refused);
        QCOMPARE(changes, (std::vector<bool>{true, false}));
        // Cancelling with no job running changes nothing for the next one.
        runner.cancel();
        runner.run(shown, [](Progress& progress) { progress.pump(); });
    }

    // The program's readability pause on the window thread holds the user's
    // keys and clicks back, so nothing else starts meanwhile; made in the
    // middle of a job's reports (the title's pause), where the runner
    // already refuses other work and Cancel must answer, it lets them through.
    void a_pause_on_the_window_thread_takes_input_only_while_a_job_runs() {
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        KeyCount keys;
        tripdesk::ui::QtDesktop desktop;
        // A key as the window system delivers it, then a pause: the keys
        // that arrived during the pause.
        const auto keys_during_pause = [&] {
            keys.pressed = 0;
            QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
                window.windowHandle(), QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
            desktop.pause(50);
            return keys.pressed;
        };

        JobRunner runner([](int) {});
        PausingTitle shown(keys_during_pause);
        runner.run(shown, [](Progress& progress) { progress.title(tripdesk::Text::plain(" - Generujem ...")); });
        QCOMPARE(shown.keys_during_pause, 1);

        QCOMPARE(keys_during_pause(), 0);  // the job has ended
    }
};

QTEST_MAIN(JobRunnerTest)
#include "job_runner_test.moc"
