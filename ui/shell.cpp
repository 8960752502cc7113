#include "ui/shell.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "ui/captions.h"
#include "ui/desktop.h"

namespace tripdesk::ui {

namespace {

// While a job runs, Escape in any window of the program cancels it.
class EscapeCancels final : public QObject {
public:
    explicit EscapeCancels(Shell& shell) : shell_(shell) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
            shell_.job_running()) {
            shell_.cancel_job();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Shell& shell_;
};

}  // namespace

// The readability pauses of a job's work are the desktop's (real in the
// program, recorded in tests), made on the worker thread.
Shell::Shell() : jobs_([this](int ms) { desktop().pause(ms); }) {
    connect(&jobs_, &JobRunner::running_changed, this, &Shell::job_running_changed);
}

bool Shell::run_job(Progress& shown, const std::function<void(Progress&)>& work) {
    EscapeCancels escape(*this);
    QCoreApplication::instance()->installEventFilter(&escape);
    try {
        jobs_.run(shown, work);
    } catch (const Cancelled&) {
        shown.status(kCancelledText);
        return false;
    }
    return true;
}

QString Shell::text(const char* window_class, const char* id) const {
    return window_text(window_class, id, active_language());
}

QString Shell::program_text(const Text& text) const {
    return tripdesk::ui::program_text("Tfrm_main", text, active_language());
}

}  // namespace tripdesk::ui
