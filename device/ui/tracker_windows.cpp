/*
 * Creates the two tracker windows and ties each one to the shell. Each window's port is loaded
 * from, and saved to, its own settings section, and its language follows the shell's.
 */
#include "device/ui/tracker_windows.h"

#include <utility>

#include "device/ui/frm_readsn.h"
#include "device/ui/frm_swup.h"
#include "ui/shell.h"

namespace tripdesk::ui {

namespace {

using tripdesk::app::Settings;

tripdesk::device::ui::TrackerAccess tracker_access(const Shell& shell) {
    return tripdesk::device::ui::default_tracker_access(QString::fromStdString(shell.program_folder()));
}

template <class Window, class Section>
Window* make_tracker_window(Shell& shell, Section Settings::*section, tripdesk::device::ui::TrackerAccess access) {
    auto* window = new Window(std::move(access), shell.desktop());
    // The window is the connection's context, so the connection is dropped when the window is
    // destroyed.
    QObject::connect(&shell, &Shell::settings_loaded, window,
                     [window, &shell, section] { window->set_current_port((shell.settings().*section).SerialPort); });
    QObject::connect(&shell, &Shell::settings_saving, window,
                     [window, &shell, section] { (shell.settings().*section).SerialPort = window->port_to_save(); });
    // The windows build a text of their own in the program's language.
    window->set_language(shell.active_language());
    QObject::connect(&shell, &Shell::language_changed, window, &Window::set_language);
    return window;
}

}  // namespace

QWidget* make_readsn_window(Shell& shell) {
    return make_tracker_window<Tfrm_readsn>(shell, &Settings::frm_readsn, tracker_access(shell));
}

QWidget* make_swup_window(Shell& shell) {
    auto access = tracker_access(shell);
    // Only the update window remembers its image folder. The pointer refers into the shell's
    // settings, which must outlive the window.
    access.last_image_folder = &shell.settings().dialogs.FirmwareFolder;
    return make_tracker_window<Tfrm_swup>(shell, &Settings::frm_swup, std::move(access));
}

}  // namespace tripdesk::ui
