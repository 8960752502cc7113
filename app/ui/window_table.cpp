// Every secondary window of the program in the order the main window
// creates them. The subsystems' windows get the main window's shell; a
// window that follows the settings file is connected to the shell by its
// own make_* function.
#include "app/ui/window_table.h"

#include "analysis/ui/frm_nmea.h"
#include "app/ui/frm_about.h"
#include "export/ui/frm_casokno.h"
#include "app/ui/frm_main.h"
#include "app/ui/frm_pozn.h"
#include "device/ui/tracker_windows.h"
#include "export/ui/frm_setexp.h"
#include "export/ui/frm_setprg.h"
#include "import/ui/frm_dlr4470.h"
#include "fleet/ui/frm_vozpark.h"
#include "journal/ui/frm_dennik.h"
#include "private/ui/frm_sukjaz.h"

namespace tripdesk::ui {

namespace {

// A window of the main window's own.
template <class W>
QWidget* make(Tfrm_main& main) {
    return new W(main);
}

// A subsystem's window, which sees only the shell.
template <class W>
QWidget* make_on_shell(Tfrm_main& main) {
    return new W(main.shell());
}

template <QWidget* (*make_window)(Shell&)>
QWidget* through_shell(Tfrm_main& main) {
    return make_window(main.shell());
}

constexpr SecondaryWindow kSecondaryWindows[] = {
    {"Tfrm_about", make<Tfrm_about>},
    {"Tfrm_setexp", make_on_shell<Tfrm_setexp>},
    {"Tfrm_readsn", through_shell<make_readsn_window>},
    {"Tfrm_setprg", make_on_shell<Tfrm_setprg>},
    {"Tfrm_sukjaz", make_on_shell<Tfrm_sukjaz>},
    {"Tfrm_nmea", make_on_shell<Tfrm_nmea>},
    {"Tfrm_swup", through_shell<make_swup_window>},
    {"Tfrm_dlr4470", through_shell<make_dlr4470_window>},
    {"Tfrm_pozn", make<Tfrm_pozn>},
    {"Tfrm_casokno", through_shell<make_casokno_window>},
    {"Tfrm_dennik", make_on_shell<Tfrm_dennik>},
    {"Tfrm_vozpark", make_on_shell<Tfrm_vozpark>},
};

}  // namespace

std::span<const SecondaryWindow> secondary_window_table() { return kSecondaryWindows; }

}  // namespace tripdesk::ui
