#include "app/ui/window_geometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace tripdesk::ui {

namespace {

// How much of the window's top edge must lie on a screen for the user to
// grab its title bar: this many pixels across and down.
constexpr int kReachableWidth = 100;
constexpr int kReachableHeight = 30;

bool top_edge_on_a_screen(const QRect& frame) {
    const QRect top_edge(frame.left(), frame.top(), frame.width(), kReachableHeight);
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect visible = top_edge.intersected(screen->availableGeometry());
        if (visible.height() == kReachableHeight && visible.width() >= std::min(kReachableWidth, frame.width()))
            return true;
    }
    return false;
}

QPoint centred_on_primary_screen(const QSize& size) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {0, 0};
    const QRect area = screen->availableGeometry();
    return {area.left() + std::max(0, (area.width() - size.width()) / 2),
            area.top() + std::max(0, (area.height() - size.height()) / 2)};
}

}  // namespace

void restore_window_geometry(QWidget& window, const app::Settings::FrmMain& saved) {
    const QSize size(saved.FormWidth, saved.FormHeight);
    QPoint corner(saved.FormLeft, saved.FormTop);
    if (!top_edge_on_a_screen(QRect(corner, size))) corner = centred_on_primary_screen(size);
    // move() places the frame's corner; resize() sets the inside's size.
    window.resize(size);
    window.move(corner);
    if (saved.WindowState == "wsMaximized") {
        window.setWindowState(Qt::WindowMaximized);
    } else if (saved.WindowState == "wsMinimized") {
        window.setWindowState(Qt::WindowMinimized);
    } else if (saved.WindowState == "wsNormal") {
        window.setWindowState(Qt::WindowNoState);
    }
}

void store_window_geometry(const QWidget& window, app::Settings::FrmMain& saved) {
    const Qt::WindowStates state = window.windowState();
    if (state & Qt::WindowMinimized) {
        saved.WindowState = "wsMinimized";
    } else if (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        saved.WindowState = "wsMaximized";
    } else {
        saved.WindowState = "wsNormal";
        const QRect frame = window.frameGeometry();
        saved.FormLeft = frame.left();
        saved.FormTop = frame.top();
        saved.FormWidth = window.width();
        saved.FormHeight = window.height();
    }
}

}  // namespace tripdesk::ui
