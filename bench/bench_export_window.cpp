// The main window on a real X server while an export of the dense synthetic
// year (365 days of 30,000 records) runs: how long a repaint and a key take
// to reach the window, how long Cancel takes to end the job, and that a
// cancelled export leaves neither its output nor a temporary file; the
// uncancelled export's time for scale. The logbook text and the KML export,
// each first run through and then cancelled halfway. Before them the same
// probes while the whole year is selected with the map pane shown, from one
// day selected until the pane has drawn the year.
//
// The key and the Cancel click are real X input (XTest), the window runs
// with the program's own desktop (its readability pauses are real), only the
// save dialog is answered by the benchmark. Without $DISPLAY the program
// starts itself again under Xvfb (xvfb-run).
//
//   bench_export_window [ROUNDS [selection]]   (3 rounds unless told;
//                                              "selection": no exports)
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "map/ui/map_pane.h"
#include "support/main_window_driver.h"
#include "support/temp_folder.h"
#include "synthetic_year.h"
#include "ui/qt_desktop.h"
#include "ui/shell.h"
#include "x_test_input.h"

using namespace tripdesk;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double kAnswerTargetMs = 100;
constexpr double kCancelTargetMs = 1000;
// How long a probe waits for the window before it counts as lost.
constexpr auto kProbeTimeout = std::chrono::seconds(10);
// The pause between two probes.
constexpr auto kProbeGap = std::chrono::milliseconds(10);
// The key the probes press: nothing in the program is bound to it.
constexpr const char* kProbeKey = "F12";

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

std::string load_average() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// Without a display, the same program again under a fresh Xvfb.
void run_under_xvfb_without_display(char** argv) {
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return;
    if (std::getenv("TRIPDESK_BENCH_UNDER_XVFB")) throw std::runtime_error("xvfb-run started no X server");
    setenv("TRIPDESK_BENCH_UNDER_XVFB", "1", 1);
    std::vector<char*> args{const_cast<char*>("xvfb-run"), const_cast<char*>("-a"), const_cast<char*>("-s"),
                            const_cast<char*>("-screen 0 1280x1024x24 -nolisten tcp")};
    for (char** a = argv; *a; ++a) args.push_back(*a);
    args.push_back(nullptr);
    execvp(args[0], args.data());
    throw std::runtime_error("cannot start xvfb-run (package xvfb)");
}

// The program's desktop with the save dialog answered and the message boxes
// recorded instead of shown.
class BenchDesktop final : public ui::QtDesktop {
public:
    QString next_file;
    QStringList boxes;

    QString save_file(QWidget*, const ui::FileDialog&) override { return next_file; }
    QMessageBox::StandardButton message_box(QWidget*, const ui::MessageRequest& box) override {
        boxes << box.text;
        return QMessageBox::NoButton;
    }
};

// Watches, on the window thread, for the paint a probe asked for and the
// probe's key; a probe on another thread waits for them.
class ArrivalWatch final : public QObject {
public:
    // `painted`: a widget of the window that stays visible through a job.
    ArrivalWatch(QWidget& main, QWidget& painted) : main_(main), painted_widget_(painted) {
        qApp->installEventFilter(this);
    }

    // From update() asked of the painted widget (on the window thread) to
    // its paint event.
    std::optional<Clock::duration> repaint() {
        reset(painted_);
        const Clock::time_point asked = Clock::now();
        QMetaObject::invokeMethod(this, [this] {
            paint_awaited_ = true;
            painted_widget_.update();
        }, Qt::QueuedConnection);
        return wait_since(asked, painted_);
    }

    // From the key pressed on the X server to the key press reaching a
    // widget of the window.
    std::optional<Clock::duration> key(bench::XTestInput& input) {
        reset(key_arrived_);
        const Clock::time_point pressed = Clock::now();
        input.tap_key(kProbeKey);
        return wait_since(pressed, key_arrived_);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched == &painted_widget_ && paint_awaited_) {
            paint_awaited_ = false;
            arrived(painted_);
        } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F12) {
            // The window's own widgets only (not its native window, which
            // sees the key first), and the key goes no further.
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && (widget == &main_ || main_.isAncestorOf(widget))) {
                arrived(key_arrived_);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void reset(std::optional<Clock::time_point>& when) {
        const std::lock_guard lock(mutex_);
        when.reset();
    }
    void arrived(std::optional<Clock::time_point>& when) {
        {
            const std::lock_guard lock(mutex_);
            if (!when) when = Clock::now();
        }
        changed_.notify_all();
    }
    std::optional<Clock::duration> wait_since(Clock::time_point start, std::optional<Clock::time_point>& when) {
        std::unique_lock lock(mutex_);
        if (!changed_.wait_for(lock, kProbeTimeout, [&] { return when.has_value(); })) return std::nullopt;
        return *when - start;
    }

    QWidget& main_;
    QWidget& painted_widget_;
    bool paint_awaited_ = false;  // window thread only
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<Clock::time_point> painted_, key_arrived_;
};

struct Probe {
    bool writing = false;  // the export's file stood in the folder when the probe began
    double repaint_ms = 0, key_ms = 0;
};

struct RunFigures {
    std::vector<Probe> probes;
    int lost_probes = 0;  // a paint or key that never arrived
    double job_ms = 0;  // from the job's start to its end
    // Since the job's start: the export's temporary file first seen, then its output.
    std::optional<double> writing_from_ms, written_ms;
    std::optional<double> cancel_ms;  // from the Cancel click sent to the job's end
    bool click_reached_cancel = false;
    bool ended_cancelled = false;  // the status line says the job was cancelled
    // A cancelled run: what the output folder held at the job's end and after.
    std::vector<std::string> left_behind;
    uintmax_t output_bytes = 0;  // the output's size, 0 without one
    QStringList boxes;
};

// The year selected with the map pane shown.
struct SelectionFigures {
    std::vector<Probe> probes;
    int lost_probes = 0;
    double drawn_ms = 0;  // from the selection to the pane's picture of the year
};

struct ExportKind {
    const char* name;
    const char* menu_item;
    const char* extension;
};

class ExportWindowBench {
public:
    ExportWindowBench() : out_(scratch_.folder("out")) {
        main_ = std::make_unique<testing::MainWindowDriver>(
            MainWindowFolders{scratch_.folder("data") + "/", scratch_.folder("program") + "/", "", scratch_.path()},
            desktop_);
        const bench::SyntheticYear& year = bench::synthetic_year();
        std::vector<std::pair<std::string, std::string>> rows;
        for (const std::string& name : year.names) rows.push_back({name, "1000.0 km"});
        main_->show_card(year.folder + "/", rows);
        main_->shell().settings().frm_setexp.OutputDirKJ = out_;
        main_->shell().settings().frm_setexp.OutputDirKML = out_;
        desktop_.next_file = QString::fromStdString(out_ + "/year");

        QMainWindow& window = main_->window();
        window.resize(1024, 768);
        window.show();
        window.activateWindow();
        wait_on_window_thread([&] { return window.windowHandle() && window.windowHandle()->isExposed(); });
        input_.focus(window.winId());
        // The status bar shows the export's texts: it stays on screen while
        // the grid is hidden.
        watch_.emplace(window, *window.statusBar());
        connect_job_clock();
        // A first key shows the window has the keyboard.
        std::optional<Clock::duration> first;
        std::atomic<bool> warmed_up{false};
        std::thread warm_up([&] {
            first = watch_->key(input_);
            warmed_up = true;
        });
        wait_on_window_thread([&] { return warmed_up.load(); }, std::chrono::seconds(11));
        warm_up.join();
        if (!first) throw std::runtime_error("a key pressed on the X server never reached the window");
    }

    // One export of the whole year; with `cancel_after`, Cancel is clicked
    // that long after the job started.
    RunFigures run(const ExportKind& kind, std::optional<Clock::duration> cancel_after) {
        RunFigures figures;
        desktop_.boxes.clear();
        job_ended_at_.reset();
        job_started_ = false;
        job_ended_ = false;
        menu_returned_ = false;
        left_at_end_.clear();
        output_ = out_ + "/year" + kind.extension;
        cancel_after_ = cancel_after;
        cancel_clicked_at_.reset();
        current_ = &figures;

        std::atomic<bool> probing_done{false};
        std::thread prober([&] {
            probe_while_job_runs(figures);
            probing_done = true;
        });
        QPushButton* cancel = main_->window().findChild<QPushButton*>("btn_prerus");
        const QMetaObject::Connection clicked =
            QObject::connect(cancel, &QPushButton::clicked, [&] { figures.click_reached_cancel = true; });
        main_->choose_menu_item(kind.menu_item);
        menu_returned_ = true;
        wait_on_window_thread([&] { return probing_done.load(); }, std::chrono::seconds(60));
        prober.join();
        QObject::disconnect(clicked);
        current_ = nullptr;

        figures.boxes = desktop_.boxes;
        if (!job_ended_at_)
            throw std::runtime_error(std::string("the menu item ") + kind.menu_item + " ran no job: " +
                                     desktop_.boxes.join(" / ").toStdString());
        figures.job_ms = ms(*job_ended_at_ - job_started_at_);
        if (std::filesystem::exists(output_)) figures.output_bytes = std::filesystem::file_size(output_);
        figures.ended_cancelled = main_->status_text(2) == main_->shell().program_text(kCancelledText);
        if (cancel_clicked_at_) {
            figures.cancel_ms = ms(*job_ended_at_ - *cancel_clicked_at_);
            figures.left_behind = left_at_end_;
            for (const std::string& name : folder_names()) figures.left_behind.push_back(name);
        }
        std::filesystem::remove_all(out_);
        std::filesystem::create_directories(out_);
        return figures;
    }

    // From the first day alone selected (its map drawn) to the whole year
    // selected, as a Shift+click in the grid does, until the pane has drawn
    // the year; the window probed meanwhile.
    SelectionFigures select_year() {
        SelectionFigures figures;
        MapPane* pane = main_->map_pane();
        if (!pane || !pane->isVisible()) throw std::runtime_error("the map pane is not shown");
        const int rows = main_->grid_rows();
        main_->select_rows(0, 0);
        wait_on_window_thread([&] { return pane->tracks().days.size() == 1; }, std::chrono::seconds(60));
        // The day's picture painted and the window idle before the year is selected.
        wait_on_window_thread([] { return false; }, std::chrono::milliseconds(200));

        std::atomic<bool> drawn{false}, probing_done{false};
        std::thread prober([&] {
            while (!drawn) {
                const std::optional<Clock::duration> repaint = watch_->repaint();
                const std::optional<Clock::duration> key = watch_->key(input_);
                if (!repaint || !key) {
                    ++figures.lost_probes;
                } else {
                    figures.probes.push_back({false, ms(*repaint), ms(*key)});
                }
                std::this_thread::sleep_for(kProbeGap);
            }
            probing_done = true;
        });
        const Clock::time_point selected = Clock::now();
        main_->select_rows(0, rows - 1);
        wait_on_window_thread([&] { return pane->tracks().days.size() == static_cast<size_t>(rows); },
                              std::chrono::seconds(60));
        pane->repaint();  // the picture of the year, as the next paint draws it
        figures.drawn_ms = ms(Clock::now() - selected);
        drawn = true;
        // The last probe may wait for the window thread.
        wait_on_window_thread([&] { return probing_done.load(); }, std::chrono::seconds(30));
        prober.join();
        return figures;
    }

private:
    void connect_job_clock() {
        QObject::connect(&main_->shell(), &ui::Shell::job_running_changed, [this](bool running) {
            if (running) {
                job_started_at_ = Clock::now();
                job_started_ = true;
            } else {
                job_ended_at_ = Clock::now();
                // An export that ends right after its output stands may do so
                // between two probes.
                if (current_) note_files(*current_);
                left_at_end_ = folder_names();
                job_ended_ = true;
            }
        });
    }

    std::vector<std::string> folder_names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(out_)) names.push_back(entry.path().filename());
        return names;
    }

    // When the export's temporary file and then its output first stand in
    // the folder; whether the first has.
    bool note_files(RunFigures& figures) {
        const std::lock_guard lock(files_noted_);
        const double since_start = ms(Clock::now() - job_started_at_);
        if (!figures.writing_from_ms && !std::filesystem::is_empty(out_)) figures.writing_from_ms = since_start;
        if (!figures.written_ms && std::filesystem::exists(output_)) figures.written_ms = since_start;
        if (figures.written_ms && !figures.writing_from_ms) figures.writing_from_ms = figures.written_ms;
        return figures.writing_from_ms.has_value();
    }

    // On the prober's thread: a repaint and a key probe after another while
    // the job runs, and the Cancel click when its time has come.
    void probe_while_job_runs(RunFigures& figures) {
        while (!job_started_ && !menu_returned_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        while (job_started_ && !job_ended_) {
            if (cancel_after_ && !cancel_clicked_at_ && Clock::now() - job_started_at_ >= *cancel_after_) {
                click_cancel();
                return;
            }
            Probe probe;
            probe.writing = note_files(figures);
            const std::optional<Clock::duration> repaint = watch_->repaint();
            const std::optional<Clock::duration> key = watch_->key(input_);
            if (job_ended_) break;  // the job ended while the probe waited
            if (!repaint || !key) {
                ++figures.lost_probes;
            } else {
                probe.repaint_ms = ms(*repaint);
                probe.key_ms = ms(*key);
                figures.probes.push_back(probe);
            }
            std::this_thread::sleep_for(kProbeGap);
        }
    }

    void click_cancel() {
        QPoint centre;
        bool shown = false;
        QMetaObject::invokeMethod(&main_->window(), [&] {
            auto* cancel = main_->window().findChild<QPushButton*>("btn_prerus");
            shown = cancel && cancel->isVisible();
            if (shown) centre = cancel->mapToGlobal(cancel->rect().center());
        }, Qt::BlockingQueuedConnection);
        if (!shown || job_ended_) return;
        cancel_clicked_at_ = Clock::now();
        input_.click(centre.x(), centre.y());
    }

    template <typename Done>
    void wait_on_window_thread(Done done, Clock::duration limit = std::chrono::seconds(10)) {
        const Clock::time_point until = Clock::now() + limit;
        while (!done() && Clock::now() < until) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    testing::TempFolder scratch_;
    const std::string out_;
    BenchDesktop desktop_;
    std::unique_ptr<testing::MainWindowDriver> main_;
    bench::XTestInput input_;
    std::optional<ArrivalWatch> watch_;

    std::atomic<bool> job_started_{false}, job_ended_{false}, menu_returned_{false};
    Clock::time_point job_started_at_;
    std::optional<Clock::time_point> job_ended_at_;
    std::vector<std::string> left_at_end_;
    RunFigures* current_ = nullptr;  // the run under way
    std::mutex files_noted_;         // the prober's and the window thread's note_files()
    std::string output_;
    std::optional<Clock::duration> cancel_after_;
    std::optional<Clock::time_point> cancel_clicked_at_;
};

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}
double worst(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

std::string verdict(double worst_ms, double target_ms) {
    return (worst_ms < target_ms ? "within " : "MISSED ") + std::to_string(static_cast<int>(target_ms)) + " ms";
}

}  // namespace

int main(int argc, char** argv) {
    try {
        run_under_xvfb_without_display(argv);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        QApplication app(argc, argv);
        const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
        std::printf("export window on %s (%s), the dense synthetic year (%d days x %d records), %d rounds\n",
                    qgetenv("DISPLAY").constData(), qPrintable(QGuiApplication::platformName()), bench::kYearDays,
                    bench::kRecordsPerDay, rounds);
        std::printf("load average at start: %s\n", load_average().c_str());
        const bool selection_only = argc > 2 && std::string(argv[2]) == "selection";
        ExportWindowBench bench;

        bool sound = true;
        const auto fault = [&](const char* kind, const std::string& what) {
            std::printf("  %s: %s\n", kind, what.c_str());
            sound = false;
        };
        {
            std::vector<double> drawn, repaint, key;
            for (int round = 0; round < rounds; ++round) {
                const SelectionFigures figures = bench.select_year();
                drawn.push_back(figures.drawn_ms);
                for (const Probe& p : figures.probes) {
                    repaint.push_back(p.repaint_ms);
                    key.push_back(p.key_ms);
                }
                if (figures.lost_probes)
                    fault("selection", std::to_string(figures.lost_probes) + " probes never reached the window");
            }
            std::printf("\nthe year selected with the map pane shown: drawn after median %.0f ms, worst %.0f ms\n",
                        median(drawn), worst(drawn));
            std::printf("  %zu probes: repaint median %.1f ms, worst %.1f ms (%s); key median %.1f ms, worst %.1f ms "
                        "(%s)\n",
                        repaint.size(), median(repaint), worst(repaint), verdict(worst(repaint), kAnswerTargetMs).c_str(),
                        median(key), worst(key), verdict(worst(key), kAnswerTargetMs).c_str());
        }
        const ExportKind all_kinds[] = {{"logbook text", "men_expkj", ".TXT"}, {"KML", "men_expkml", ".KML"}};
        const std::span<const ExportKind> kinds =
            selection_only ? std::span<const ExportKind>() : std::span<const ExportKind>(all_kinds);
        for (const ExportKind& kind : kinds) {
            std::vector<double> jobs, writing, cancels;
            std::vector<double> repaint[2], key[2];  // [0] before the export's file stands, [1] after
            uintmax_t output_bytes = 0;
            int ended_done = 0;  // cancelled runs whose Cancel came after the output stood
            for (int round = 0; round < rounds; ++round) {
                const RunFigures whole = bench.run(kind, std::nullopt);
                if (!whole.output_bytes || whole.ended_cancelled || !whole.writing_from_ms || !whole.written_ms) {
                    fault(kind.name, "the uncancelled export wrote no file");
                    continue;
                }
                jobs.push_back(whole.job_ms);
                writing.push_back(*whole.written_ms - *whole.writing_from_ms);
                output_bytes = whole.output_bytes;
                // Cancel halfway through the writing of the uncancelled run.
                const RunFigures cancelled = bench.run(
                    kind, std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(
                              (*whole.writing_from_ms + *whole.written_ms) / 2)));
                for (const RunFigures* run : {&whole, &cancelled}) {
                    for (const Probe& p : run->probes) {
                        repaint[p.writing].push_back(p.repaint_ms);
                        key[p.writing].push_back(p.key_ms);
                    }
                    if (run->lost_probes)
                        fault(kind.name, std::to_string(run->lost_probes) + " probes never reached the window");
                    for (const QString& box : run->boxes) fault(kind.name, "a message box: " + box.toStdString());
                }
                if (!cancelled.cancel_ms) {
                    fault(kind.name, "the job ended before Cancel was clicked");
                    continue;
                }
                cancels.push_back(*cancelled.cancel_ms);
                if (!cancelled.click_reached_cancel) fault(kind.name, "the click never reached Cancel");
                if (!cancelled.ended_cancelled) {
                    // Cancel came once the output stood: the export ends as done.
                    ++ended_done;
                    if (cancelled.output_bytes != whole.output_bytes)
                        fault(kind.name, "an export that ended as done after Cancel left an incomplete file");
                } else if (!cancelled.left_behind.empty()) {
                    fault(kind.name, "the cancelled export left " + cancelled.left_behind.front() + " behind");
                }
            }
            std::printf("\n%s export (%.1f MB): uncancelled job median %.0f ms, worst %.0f ms (writing median %.0f ms)\n",
                        kind.name, static_cast<double>(output_bytes) / 1e6, median(jobs), worst(jobs),
                        median(writing));
            const char* phases[] = {"before the export's file stands (the title's readability pause)",
                                    "once the export's file stands"};
            for (int phase = 0; phase < 2; ++phase) {
                if (repaint[phase].empty()) continue;
                std::printf("  %s, %zu probes:\n    repaint median %.1f ms, worst %.1f ms (%s); key median %.1f ms, "
                            "worst %.1f ms (%s)\n",
                            phases[phase], repaint[phase].size(), median(repaint[phase]), worst(repaint[phase]),
                            verdict(worst(repaint[phase]), kAnswerTargetMs).c_str(), median(key[phase]),
                            worst(key[phase]), verdict(worst(key[phase]), kAnswerTargetMs).c_str());
            }
            if (!cancels.empty())
                std::printf("  Cancel clicked halfway through the writing, %zu runs: the job ended after median %.0f ms, "
                            "worst %.0f ms (%s); %d ended as done, the file already written\n",
                            cancels.size(), median(cancels), worst(cancels),
                            verdict(worst(cancels), kCancelTargetMs).c_str(), ended_done);
        }
        std::printf("\nload average at end: %s\n", load_average().c_str());
        return sound ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_export_window: %s\n", e.what());
        return 1;
    }
}
