#pragma once
// Cancels a job that a secondary window started, from that window, the way
// the user does: once the job is waiting (`waiting()` holds) and the window
// shows its own Cancel button, a click on that button or Escape pressed in
// the window (through its platform window, as a key from the keyboard
// arrives). Just before, `seen()` lets the test note what the window offered
// while the job ran. Start it before the control that starts the job; the
// control returns when the job has ended.
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

namespace tripdesk::testing {

enum class CancelWay { button, escape_key };

class WindowCancel {
public:
    WindowCancel(QWidget& window, CancelWay way, std::function<bool()> waiting, std::function<void()> seen = {}) {
        QObject::connect(&poll_, &QTimer::timeout, [this, &window, way, waiting = std::move(waiting),
                                                     seen = std::move(seen)] {
            if (cancelled_at_ >= 0 || !waiting()) return;
            QPushButton* cancel = window.findChild<QPushButton*>("btn_prerus");
            if (!cancel || !cancel->isVisible()) return;
            button_text = cancel->text();
            button_enabled = cancel->isEnabled();
            if (seen) seen();
            cancelled_at_ = clock_.elapsed();
            if (way == CancelWay::button)
                QTest::mouseClick(cancel, Qt::LeftButton);
            else
                QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
        });
        clock_.start();
        poll_.start(5);
    }

    bool cancelled() const { return cancelled_at_ >= 0; }
    // Milliseconds since the cancel.
    qint64 since_cancel() const { return clock_.elapsed() - cancelled_at_; }

    QString button_text;  // the window's Cancel button as it showed
    bool button_enabled = false;

private:
    QTimer poll_;
    QElapsedTimer clock_;
    qint64 cancelled_at_ = -1;
};

}  // namespace tripdesk::testing
