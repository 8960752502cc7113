#pragma once
// While a window reads or writes (on the shell's job runner, whose event loop
// keeps the window painted): the busy cursor, and the window disabled so
// that no click starts a second job or edits what is being replaced.
#include <QApplication>
#include <QWidget>

namespace tripdesk::ui {

class BusyWindow {
public:
    explicit BusyWindow(QWidget& window) : window_(window) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        window_.setEnabled(false);
    }
    ~BusyWindow() {
        window_.setEnabled(true);
        QApplication::restoreOverrideCursor();
    }
    BusyWindow(const BusyWindow&) = delete;
    BusyWindow& operator=(const BusyWindow&) = delete;

private:
    QWidget& window_;
};

}  // namespace tripdesk::ui
