#include "ui/job_runner.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <chrono>
#include <exception>
#include <memory>
#include <semaphore>
#include <stdexcept>
#include <utility>

namespace tripdesk::ui {

namespace {

// The jobs running now, of every runner.
std::atomic<int> jobs_running{0};

}  // namespace

// The worker's reporter: every report is queued to the window thread, where
// the shown reporter takes it; pumps and pauses are where a cancelled job
// stops.
class JobRunner::WorkerProgress final : public Progress {
public:
    WorkerProgress(JobRunner& runner, Progress& shown) : runner_(runner), shown_(shown) {}

    // The shown reporter may pause after a title to keep it readable: the
    // work waits for that, as it did when it ran on the window thread.
    void title(const Text& text) override {
        std::binary_semaphore shown{0};
        post([&] {
            shown_.title(text);
            shown.release();
        });
        runner_.window_may_go_on();
        shown.acquire();
        stop_if_cancelled();
    }
    void maximum(int max) override {
        post([&shown = shown_, max] { shown.maximum(max); });
    }
    void position(int pos) override {
        post([&shown = shown_, pos] { shown.position(pos); });
    }
    void step() override {
        post([&shown = shown_] { shown.step(); });
    }
    void status(const Text& text) override {
        post([&shown = shown_, text] { shown.status(text); });
    }
    void pump() override {
        runner_.window_may_go_on();
        stop_if_cancelled();
    }
    void pause(int ms) override {
        runner_.window_may_go_on();
        stop_if_cancelled();
        runner_.pause_(ms);
        stop_if_cancelled();
    }
    bool cancelled() const override { return runner_.cancel_requested_; }

private:
    void post(std::function<void()> report) {
        QMetaObject::invokeMethod(&runner_, std::move(report), Qt::QueuedConnection);
    }
    void stop_if_cancelled() const {
        if (cancelled()) throw Cancelled();
    }

    JobRunner& runner_;
    Progress& shown_;
};

JobRunner::JobRunner(std::function<void(int ms)> pause, QObject* parent)
    : QObject(parent), pause_(std::move(pause)) {}

void JobRunner::run(Progress& shown, const std::function<void(Progress&)>& work) {
    if (running_) throw std::logic_error("a job is already running");
    running_ = true;
    ++jobs_running;
    cancel_requested_ = false;
    window_may_go_on_ = false;
    emit running_changed(true);

    QEventLoop loop;
    WorkerProgress reporter(*this, shown);
    std::exception_ptr failure;
    const std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            work(reporter);
        } catch (...) {
            failure = std::current_exception();
        }
        // Queued behind the work's last report, so the loop ends once every
        // report was shown.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        window_may_go_on();
    }));
    worker->start();
    // As when the work ran on the window thread, the window takes the work's
    // reports but no other event until the work reaches its first title,
    // pump or pause (or ends); a work that reaches none leaves the window its
    // events after half a second.
    {
        std::unique_lock lock(step_mutex_);
        step_reached_.wait_for(lock, std::chrono::milliseconds(500), [this] { return window_may_go_on_; });
    }
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    loop.exec();
    worker->wait();

    running_ = false;
    --jobs_running;
    emit running_changed(false);
    if (failure) std::rethrow_exception(failure);
}

bool JobRunner::any_running() { return jobs_running > 0; }

void JobRunner::window_may_go_on() {
    {
        const std::lock_guard lock(step_mutex_);
        if (window_may_go_on_) return;
        window_may_go_on_ = true;
    }
    step_reached_.notify_one();
}

void run_on_window_thread(const std::function<void()>& task) {
    QCoreApplication* application = QCoreApplication::instance();
    if (QThread::currentThread() == application->thread())
        task();
    else
        QMetaObject::invokeMethod(application, task, Qt::BlockingQueuedConnection);
}

void JobRunner::cancel() {
    if (running_) cancel_requested_ = true;
}

}  // namespace tripdesk::ui
