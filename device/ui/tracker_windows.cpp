#include "device/ui/tracker_windows.h"

#include "app/ui/frm_main.h"
#include "device/ui/frm_readsn.h"
#include "device/ui/frm_swup.h"

namespace tripdesk::ui {

namespace {

using tripdesk::app::Settings;

template <class Window, class Section>
Window* make_tracker_window(Tfrm_main& main, Section Settings::*section) {
    auto* window = new Window(
        tripdesk::device::ui::default_tracker_access(QString::fromStdString(main.program_folder())), main.desktop());
    QObject::connect(&main, &Tfrm_main::settings_loaded, window,
                     [window, &main, section] { window->set_current_port((main.settings().*section).SerialPort); });
    QObject::connect(&main, &Tfrm_main::settings_saving, window,
                     [window, &main, section] { (main.settings().*section).SerialPort = window->port_to_save(); });
    // The windows build a text of their own in the program's language.
    window->set_language(main.active_language());
    QObject::connect(&main, &Tfrm_main::language_changed, window, &Window::set_language);
    return window;
}

}  // namespace

QWidget* make_readsn_window(Tfrm_main& main) { return make_tracker_window<Tfrm_readsn>(main, &Settings::frm_readsn); }
QWidget* make_swup_window(Tfrm_main& main) { return make_tracker_window<Tfrm_swup>(main, &Settings::frm_swup); }

}  // namespace tripdesk::ui
