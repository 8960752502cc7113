#pragma once
// While a job started from a secondary window runs on the shell's job
// runner: that window offers its own Cancel button (the main window's
// progress panel is usually hidden behind it) and Escape there cancels too;
// every other control of the window is disabled, so that no second job or
// edit starts, and the window refuses to close until the job has ended.
// The window itself stays enabled, so its Cancel button takes clicks and
// keys; the button goes when the job ends.
//
//     ui::JobWindow busy(*this, shell_);
//     if (!shell_.run_job(*progress, work)) ...
#include <QObject>
#include <QPointer>

#include <vector>

class QPushButton;
class QShortcut;
class QWidget;

namespace tripdesk::ui {

class Shell;

class JobWindow final : public QObject {
public:
    JobWindow(QWidget& window, Shell& shell);
    ~JobWindow() override;
    JobWindow(const JobWindow&) = delete;
    JobWindow& operator=(const JobWindow&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Bottom right, where the window's own buttons end.
    void place_cancel_button();

    QWidget& window_;
    Shell& shell_;
    std::vector<QPointer<QWidget>> disabled_;  // the controls this job disabled
    QPointer<QWidget> focused_;                // where the keys went before the job
    QPushButton* cancel_ = nullptr;
    QShortcut* escape_ = nullptr;
};

}  // namespace tripdesk::ui
