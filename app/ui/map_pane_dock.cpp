#include "app/ui/map_pane_dock.h"

#include <QAction>
#include <QEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/ui/frm_main.h"
#include "app/ui/speed_chart_view.h"
#include "map/ui/map_pane.h"

namespace tripdesk::ui {

namespace {

class MapPaneDock : public QObject {
public:
    MapPaneDock(Tfrm_main& main, QSplitter* splitter, MapPane* pane)
        : QObject(&main), main_(main), grid_(main.str_grid), splitter_(splitter), pane_(pane) {
        setObjectName("map_pane_dock");
        selection_changed_.setSingleShot(true);
        selection_changed_.setInterval(0);
        connect(&selection_changed_, &QTimer::timeout, this, [this] { follow_selection(); });
        connect(main.str_grid, &QTableWidget::itemSelectionChanged, &selection_changed_,
                qOverload<>(&QTimer::start));
        connect(&main.shell(), &Shell::settings_loaded, this, [this] { restore(); });
        connect(&main.shell(), &Shell::settings_saving, this, [this] { keep(); });
        connect(pane, &MapPane::point_chosen, this, [this](const QString& day_file, int time_s) {
            show_on_chart(day_file, time_s);
        });
        main.str_grid->installEventFilter(this);
    }

    void set_shown(bool shown) {
        if (!shown && pane_->isVisible()) main_.settings().frm_main.MapPaneWidth = pane_->width();
        shown_ = shown;
        pane_->setVisible(shown && !main_.str_grid->isHidden());
        if (QAction* action = main_.menu_item("men_mapa")) action->setChecked(shown);
        if (shown) follow_selection();
    }

protected:
    // The pane stands beside the grid: while the grid is hidden (a progress
    // panel stands alone) the pane is hidden too, so it neither takes the
    // grid's room nor draws the selection again under the panel; it comes
    // back with the grid, showing the selection as it is then.
    // The grid is compared with the pointer kept: its events go on while the
    // main window is destroyed, after the window's own members are gone.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == grid_ && event->type() == QEvent::HideToParent) {
            pane_->hide();
        } else if (watched == grid_ && event->type() == QEvent::ShowToParent && shown_) {
            pane_->show();
            follow_selection();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void follow_selection() {
        if (!pane_->isVisible() || main_.str_grid->isHidden()) return;
        std::vector<std::string> files;
        for (const Tfrm_main::SelectedRow& row : main_.selected_rows()) files.push_back(row.file_name);
        pane_->show_days(main_.current_drive(), files);
    }

    void restore() {
        const auto& m = main_.settings().frm_main;
        const int total = splitter_->width();
        const int pane = std::clamp(m.MapPaneWidth, pane_->minimumWidth(), std::max(pane_->minimumWidth(), total - 200));
        splitter_->setSizes({std::max(1, total - pane), pane});
        set_shown(m.MapPane);
    }

    void keep() {
        auto& m = main_.settings().frm_main;
        m.MapPane = shown_;
        if (pane_->isVisible()) m.MapPaneWidth = pane_->width();
    }

    // The chart shows the clicked point's day, its cursor at the point's time.
    void show_on_chart(const QString& day_file, int time_s) {
        const std::string path = main_.current_drive() + day_file.toStdString();
        if (drawn_day_file(*main_.img_tgrf) != QString::fromStdString(path)) {
            try {
                draw_speed_chart(main_, path);
            } catch (const std::exception&) {
                return;  // the chart keeps its day; a click on the row says why
            }
        }
        set_speed_chart_cursor(*main_.img_tgrf, time_s);
    }

    Tfrm_main& main_;
    const QObject* grid_;
    QSplitter* splitter_;
    MapPane* pane_;
    QTimer selection_changed_;
    bool shown_ = true;  // the user's choice (F10), whatever the grid does
};

MapPaneDock* dock(const Tfrm_main& main) {
    return dynamic_cast<MapPaneDock*>(main.findChild<QObject*>("map_pane_dock", Qt::FindDirectChildrenOnly));
}

}  // namespace

void attach_map_pane(Tfrm_main& main) {
    QWidget* grid_parent = main.str_grid->parentWidget();
    auto* splitter = new QSplitter(Qt::Horizontal, grid_parent);
    splitter->setObjectName("spl_mapa");
    splitter->setChildrenCollapsible(false);
    delete grid_parent->layout()->replaceWidget(main.str_grid, splitter);
    splitter->addWidget(main.str_grid);
    auto* pane = new MapPane(main.shell(), splitter);
    splitter->addWidget(pane);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    splitter->setSizes({600, main.settings().frm_main.MapPaneWidth});

    QAction* action = main.menu_item("men_mapa");
    action->setCheckable(true);
    action->setChecked(true);
    auto* button = new QToolButton(&main);
    button->setObjectName("btn_mapa");
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    main.statusBar()->addPermanentWidget(button);
    new MapPaneDock(main, splitter, pane);
}

MapPane* map_pane(const Tfrm_main& main) { return main.findChild<MapPane*>("map_pane"); }

void men_mapaClick(Tfrm_main& main) {
    // The action's check mark flipped already; the pane follows it.
    if (MapPaneDock* d = dock(main)) d->set_shown(main.menu_item("men_mapa")->isChecked());
}

}  // namespace tripdesk::ui
