#pragma once
// The two tracker windows as the shell's program creates them: the system's
// tracker access, the shell's desktop, and their remembered ports tied to
// the settings (read at the first show, written at exit).
class QWidget;

namespace tripdesk::ui {

class Shell;

QWidget* make_readsn_window(Shell& shell);
QWidget* make_swup_window(Shell& shell);

}  // namespace tripdesk::ui
