// The main menu built from its table, and the secondary windows: created
// from their table, shown centred over the main window.
#include <QAction>
#include <QEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

#include "app/ui/frm_main.h"
#include "ui/desktop.h"
#include "app/ui/main_menu_table.h"
#include "app/ui/themed_icon.h"
#include "app/ui/window_geometry.h"
#include "app/ui/window_table.h"

void Tfrm_main::build_menu() {
    // The constructor gives the groups and items their captions.
    for (const auto& group : tripdesk::ui::main_menu_table()) {
        QMenu* menu = menuBar()->addMenu(QString());
        menu->setObjectName(group.name);
        for (const auto& item : group.items) {
            QAction* action = menu->addAction(QString());
            action->setObjectName(item.name);
            if (*item.icon) action->setIcon(tripdesk::ui::themed_icon(item.icon, item.fallback_icon, *this));
            if (*item.shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
            // Shortcuts work while the menu bar is closed, as in the original.
            action->setShortcutContext(Qt::WindowShortcut);
            addAction(action);
            if (const tripdesk::ui::MenuHandler handler = item.handler)
                connect(action, &QAction::triggered, this, [this, handler] { handler(*this); });
            menu_items_[item.name] = action;
        }
    }
    // The "Jazdy" group answers F1 by opening itself.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, [this] {
        if (auto* menu = findChild<QMenu*>("men_grp10")) menuBar()->setActiveAction(menu->menuAction());
    });
    menu_items_["men_zmaz"]->setEnabled(false);
    menu_items_["men_format"]->setEnabled(false);
    menu_items_["men_aktu"]->setEnabled(false);
}

QWidget* Tfrm_main::form(const QString& class_name) const {
    for (QWidget* w : secondary_windows_) {
        if (w->objectName() == class_name) return w;
    }
    return nullptr;
}

void Tfrm_main::create_secondary_windows() {
    for (const tripdesk::ui::SecondaryWindow& entry : tripdesk::ui::secondary_window_table()) {
        QWidget* window = entry.create(*this);
        window->setObjectName(entry.name);
        // A window that is a Qt child of the main window would be disabled
        // with it, so the main window owns its secondary windows itself.
        if (window->parent()) window->setParent(nullptr);
        window->setWindowFlag(Qt::Window, true);
        window->hide();
        window->installEventFilter(this);
        secondary_windows_.push_back(window);
    }
}

void Tfrm_main::UkazOknoCenter(QWidget* window) {
    if (!window) return;
    setEnabled(false);
    tripdesk::ui::show_centred_over(*this, *window);
    window->raise();
    window->activateWindow();
}

bool Tfrm_main::eventFilter(QObject* watched, QEvent* event) {
    const bool secondary =
        std::find(secondary_windows_.begin(), secondary_windows_.end(), watched) != secondary_windows_.end();
    // Every secondary window gives the main window back when it goes away,
    // whether by its own button or by the title bar.
    if (secondary && event->type() == QEvent::Hide && !closing_) setEnabled(true);
    // Escape that no control of a secondary window took closes the window, as
    // it closes a dialog. The window sees the key first, so one that uses
    // Escape itself (to stop its own work) keeps it; closing goes the title
    // bar's way, so a window busy with the tracker still refuses.
    if (secondary && event->type() == QEvent::KeyPress && !escape_forwarded_ &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)) {
        escape_forwarded_ = true;
        event->accept();  // as every delivery starts: a handler that does not ignore it has taken it
        QCoreApplication::sendEvent(watched, event);
        escape_forwarded_ = false;
        if (!event->isAccepted()) static_cast<QWidget*>(watched)->close();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
