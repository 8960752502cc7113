#pragma once
// The two tracker windows as the main window creates them: the system's
// tracker access, the main window's desktop, and their remembered ports tied
// to the settings (read at the first show, written at exit).
class QWidget;
class Tfrm_main;

namespace tripdesk::ui {

QWidget* make_readsn_window(Tfrm_main& main);
QWidget* make_swup_window(Tfrm_main& main);

}  // namespace tripdesk::ui
