#include "ui/job_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QPushButton>
#include <QShortcut>
#include <QWidget>

#include "ui/captions.h"
#include "ui/shell.h"

namespace tripdesk::ui {

JobWindow::JobWindow(QWidget& window, Shell& shell) : window_(window), shell_(shell) {
    // The arrow with the busy mark: the window works, yet its Cancel takes clicks.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    focused_ = window_.focusWidget();
    // A control disabled already (nothing to save yet) stays so after the job.
    for (QWidget* child : window_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() || child->testAttribute(Qt::WA_ForceDisabled)) continue;
        child->setEnabled(false);
        disabled_.emplace_back(child);
    }
    cancel_ = new QPushButton(window_text("Tfrm_main", "btn_prerus", shell_.active_language()), &window_);
    cancel_->setObjectName("btn_prerus");
    connect(cancel_, &QPushButton::clicked, this, [this] { shell_.cancel_job(); });
    place_cancel_button();
    cancel_->show();
    cancel_->raise();
    cancel_->setFocus();
    // The window's own shortcut: Escape cancels whichever of its parts has the focus.
    escape_ = new QShortcut(QKeySequence::Cancel, &window_);
    escape_->setContext(Qt::WindowShortcut);
    connect(escape_, &QShortcut::activated, this, [this] { shell_.cancel_job(); });
    window_.installEventFilter(this);
}

JobWindow::~JobWindow() {
    window_.removeEventFilter(this);
    delete escape_;
    delete cancel_;
    for (const QPointer<QWidget>& child : disabled_)
        if (child) child->setEnabled(true);
    if (focused_ && focused_->isEnabled()) focused_->setFocus();
    QApplication::restoreOverrideCursor();
}

bool JobWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_) {
        if (event->type() == QEvent::Resize) place_cancel_button();
        // The job still works with what the window holds.
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void JobWindow::place_cancel_button() {
    const QMargins margins = window_.layout() ? window_.layout()->contentsMargins() : QMargins(8, 8, 8, 8);
    cancel_->resize(cancel_->sizeHint());
    cancel_->move(window_.width() - margins.right() - cancel_->width(),
                  window_.height() - margins.bottom() - cancel_->height());
}

}  // namespace tripdesk::ui
