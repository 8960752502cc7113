#include "app/ui/window_geometry.h"

#include <QGuiApplication>
#include <QLayout>
#include <QMargins>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace tripdesk::ui {

namespace {

// How much of the window's top edge must lie on a screen for the user to
// grab its title bar: this many pixels across and down.
constexpr int kReachableWidth = 100;
constexpr int kReachableHeight = 30;

// Room kept around a window's inside for a window manager's frame while the
// real frame is not known yet (before the first show): a title bar and thin
// borders as common desktops draw them.
constexpr QMargins kFrameAllowance(8, 40, 8, 8);

bool top_edge_on_a_screen(const QRect& frame) {
    const QRect top_edge(frame.left(), frame.top(), frame.width(), kReachableHeight);
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect visible = top_edge.intersected(screen->availableGeometry());
        if (visible.height() == kReachableHeight && visible.width() >= std::min(kReachableWidth, frame.width()))
            return true;
    }
    return false;
}

// The corner moved so that a frame of that size lies within the room; a
// frame larger than the room starts at its top-left corner.
QPoint moved_into(QPoint corner, const QSize& frame_size, const QRect& room) {
    corner.setX(std::max(room.left(), std::min(corner.x(), room.left() + room.width() - frame_size.width())));
    corner.setY(std::max(room.top(), std::min(corner.y(), room.top() + room.height() - frame_size.height())));
    return corner;
}

QPoint centred_on_primary_screen(const QSize& size) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {0, 0};
    const QRect area = screen->availableGeometry();
    return {area.left() + std::max(0, (area.width() - size.width()) / 2),
            area.top() + std::max(0, (area.height() - size.height()) / 2)};
}

}  // namespace

bool window_geometry_stored(const app::IniFile& ini) {
    for (const char* key : {"FormLeft", "FormTop", "FormWidth", "FormHeight"}) {
        if (ini.get("FRM_MAIN", key)) return true;
    }
    return false;
}

void restore_window_geometry(QWidget& window, const app::Settings::FrmMain& saved, bool stored) {
    QSize size(saved.FormWidth, saved.FormHeight);
    QPoint corner(saved.FormLeft, saved.FormTop);
    if (!stored) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QSize room = screen ? screen->availableGeometry().size().shrunkBy(kFrameAllowance) : size;
        // Never below what the window's layout needs: that would cut controls.
        size = size.boundedTo(room).expandedTo(window.minimumSizeHint());
        corner = centred_on_primary_screen(size.grownBy(kFrameAllowance));
    } else if (!top_edge_on_a_screen(QRect(corner, size))) {
        corner = centred_on_primary_screen(size);
    }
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

QPoint centred_over(const QRect& owner_frame, const QSize& frame_size, const QRect& room) {
    const QPoint centred(owner_frame.left() + owner_frame.width() / 2 - frame_size.width() / 2,
                         owner_frame.top() + owner_frame.height() / 2 - frame_size.height() / 2);
    return moved_into(centred, frame_size, room);
}

void show_centred_over(const QWidget& owner, QWidget& window) {
    // Shown first: a window's final size is known only once its layout ran,
    // after what its showing changed (a language, a loaded list).
    window.show();
    if (QLayout* layout = window.layout()) layout->activate();
    const QScreen* screen = owner.screen();
    if (!screen) return;
    const QRect room = screen->availableGeometry();
    const QMargins frame(window.geometry().left() - window.frameGeometry().left(),
                         window.geometry().top() - window.frameGeometry().top(),
                         window.frameGeometry().right() - window.geometry().right(),
                         window.frameGeometry().bottom() - window.geometry().bottom());
    const QSize inside_room = room.size().shrunkBy(frame);
    if (window.width() > inside_room.width() || window.height() > inside_room.height())
        window.resize(window.size().boundedTo(inside_room));
    window.move(centred_over(owner.frameGeometry(), window.frameGeometry().size(), room));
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
