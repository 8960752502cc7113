#pragma once
// Long work off the window thread. The work runs in a worker thread and
// reports through a Progress whose texts, bars and positions reach the
// window's own reporter in the order the work reported them; meanwhile the
// window thread waits in a local event loop, so the windows stay painted and
// answer keys and clicks (the Cancel button among them). One job at a time:
// the program disables its menus while `running()`.
//
// Cancelling makes the work's next pump or pause throw Cancelled; the work's
// outputs are written through temporary files, so nothing half-written
// stays behind.
#include <QObject>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "common/progress.h"

namespace tripdesk::ui {

class JobRunner final : public QObject {
    Q_OBJECT

public:
    // `pause` makes a readability pause on the worker thread (the desktop's
    // pause: real in the program, recorded in tests).
    explicit JobRunner(std::function<void(int ms)> pause, QObject* parent = nullptr);

    bool running() const { return running_; }
    // Whether a job of any runner of the program runs now.
    static bool any_running();

    // Runs `work` on a worker thread, reporting to `shown` (a reporter of the
    // window thread), and returns once the work has ended and everything it
    // reported was shown. Rethrows what the work threw (Cancelled when the
    // user cancelled it). Throws std::logic_error when a job already runs.
    void run(Progress& shown, const std::function<void(Progress&)>& work);

    // Asks the running job to stop at its next pump or pause; nothing when
    // no job runs.
    void cancel();

signals:
    void running_changed(bool running);

private:
    class WorkerProgress;

    // The work reached a title, pump or pause, or ended.
    void window_may_go_on();

    std::function<void(int)> pause_;
    std::atomic<bool> cancel_requested_{false};
    bool running_ = false;
    std::mutex step_mutex_;
    std::condition_variable step_reached_;
    bool window_may_go_on_ = false;
};

// Runs `task` on the window thread and returns once it has run: for a
// question or a notice to the user in the middle of a job's work. Called on
// the window thread itself, it runs `task` at once.
void run_on_window_thread(const std::function<void()>& task);

}  // namespace tripdesk::ui
