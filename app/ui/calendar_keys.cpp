// The calendar's keys select as the mouse does: an arrow moves to the day
// beside or the week above or below and selects it, Shift with an arrow
// stretches the range from its other end (up to a year), Return selects the
// range shown. Alt with a letter is the menu's, not the date editor's.
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QTableView>

#include <algorithm>

#include "app/ui/card_view.h"
#include "app/ui/frm_main.h"

namespace tripdesk::ui {

namespace {

constexpr int kMaxRangeDays = 365;

// Days an arrow key moves; 0 for any other key.
int arrow_step(int key) {
    switch (key) {
        case Qt::Key_Left: return -1;
        case Qt::Key_Right: return 1;
        case Qt::Key_Up: return -7;
        case Qt::Key_Down: return 7;
        default: return 0;
    }
}

class CalendarKeys : public QObject {
public:
    CalendarKeys(Tfrm_main& main, QWidget& view) : QObject(&view), main_(main), view_(view) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & Qt::AltModifier) {
            // Passed on to the window, where the menu bar's mnemonics are.
            key->ignore();
            return true;
        }
        if (const int step = arrow_step(key->key())) {
            move(step, key->modifiers() & Qt::ShiftModifier);
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            choose();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void move(int step, bool stretch) {
        QDate first = main_.calendar_first();
        QDate last = main_.calendar_last();
        // The moving end: where the keys left it, else the range's first day.
        if (!cursor_.isValid() || (cursor_ != first && cursor_ != last)) cursor_ = first;
        const QDate anchor = cursor_ == first ? last : first;
        const QDate moved = cursor_.addDays(step);
        if (stretch) {
            first = std::min(anchor, moved);
            last = std::max(anchor, moved);
            if (first.daysTo(last) >= kMaxRangeDays) return;
        } else {
            first = last = moved;
        }
        cursor_ = moved;
        main_.set_calendar_range(first, last);
        main_.cal_month->setCurrentPage(moved.year(), moved.month());
        choose();
    }

    // As a click: scan when the period changed, select the range's rows.
    void choose() {
        cal_monthClick(main_);
        // The scan disables the calendar, which loses the focus meanwhile.
        view_.setFocus(Qt::OtherFocusReason);
    }

    Tfrm_main& main_;
    QWidget& view_;
    QDate cursor_;
};

}  // namespace

void take_calendar_keys(Tfrm_main& main) {
    auto* view = main.cal_month->findChild<QTableView*>("qt_calendar_calendarview");
    if (!view) return;
    view->installEventFilter(new CalendarKeys(main, *view));
}

}  // namespace tripdesk::ui
