#include "app/ui/speed_chart_follow.h"

#include <QEvent>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>

#include "app/ui/card_view.h"
#include "app/ui/frm_main.h"
#include "app/ui/speed_chart_view.h"
#include "ui/shell.h"

namespace tripdesk::ui {

namespace {

// A drag resizes the window many times a second; the chart is drawn again
// when the size has rested this long.
constexpr int kResizeRestMs = 60;

class SpeedChartFollower : public QObject {
public:
    explicit SpeedChartFollower(Tfrm_main& main) : QObject(&main), main_(main), chart_(main.img_tgrf) {
        selection_changed_.setSingleShot(true);
        selection_changed_.setInterval(0);
        resized_.setSingleShot(true);
        resized_.setInterval(kResizeRestMs);
        connect(&selection_changed_, &QTimer::timeout, this, [this] { show_top_day(); });
        connect(&resized_, &QTimer::timeout, this, [this] { redraw_at_strip_size(); });
        connect(main.str_grid, &QTableWidget::itemSelectionChanged, &selection_changed_,
                qOverload<>(&QTimer::start));
        main.img_tgrf->installEventFilter(this);
        // The chart's title is in the program's language.
        connect(&main.shell(), &Shell::language_changed, this, [this] { redraw(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Compared with the pointer kept: the chart's events go on while the
        // main window is destroyed, after its own members are gone.
        if (watched == chart_ && event->type() == QEvent::Resize) resized_.start();
        return false;
    }

private:
    void show_top_day() {
        // A scan fills the hidden grid and shows its first day when it ends.
        if (main_.str_grid->isHidden()) return;
        const QTableWidgetItem* item = main_.str_grid->item(grid_selection(main_).top, 1);
        if (!item || item->text().isEmpty()) {
            clear_speed_chart(*main_.img_tgrf);
            return;
        }
        const QString path = QString::fromStdString(main_.current_drive()) + item->text();
        if (path == drawn_day_file(*main_.img_tgrf) || path == unreadable_) return;
        // As a click on the row: status texts, selected distance and chart.
        str_gridClick(main_);
        // An unreadable day was reported once; moving over it again stays quiet.
        unreadable_ = drawn_day_file(*main_.img_tgrf) == path ? QString() : path;
    }

    void redraw_at_strip_size() {
        const QLabel& strip = *main_.img_tgrf;
        if (strip.pixmap().size() != strip.size()) redraw();
    }

    // The shown day drawn again (at the strip's size, in the active language).
    void redraw() {
        const QString drawn = drawn_day_file(*main_.img_tgrf);
        if (drawn.isEmpty()) return;
        try {
            draw_speed_chart(main_, drawn.toStdString());
        } catch (const std::exception&) {
            // The picture stays as it was; a click on the row says why.
        }
    }

    Tfrm_main& main_;
    const QObject* chart_;
    QTimer selection_changed_;
    QTimer resized_;
    QString unreadable_;
};

}  // namespace

void follow_selection_with_speed_chart(Tfrm_main& main) { new SpeedChartFollower(main); }

}  // namespace tripdesk::ui
