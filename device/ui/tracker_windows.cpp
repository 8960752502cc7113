#include "device/ui/tracker_windows.h"

#include "device/ui/frm_readsn.h"
#include "device/ui/frm_swup.h"
#include "ui/shell.h"

namespace tripdesk::ui {

namespace {

using tripdesk::app::Settings;

template <class Window, class Section>
Window* make_tracker_window(Shell& shell, Section Settings::*section) {
    auto* window = new Window(
        tripdesk::device::ui::default_tracker_access(QString::fromStdString(shell.program_folder())), shell.desktop());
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

QWidget* make_readsn_window(Shell& shell) { return make_tracker_window<Tfrm_readsn>(shell, &Settings::frm_readsn); }
QWidget* make_swup_window(Shell& shell) { return make_tracker_window<Tfrm_swup>(shell, &Settings::frm_swup); }

}  // namespace tripdesk::ui
