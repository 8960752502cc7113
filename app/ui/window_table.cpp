// Every secondary window of the program in the order the main window
// creates them. A window that follows the settings file is connected to the
// main window by its own make_* function.
#include "app/ui/window_table.h"

#include "analysis/ui/frm_nmea.h"
#include "app/ui/frm_about.h"
#include "app/ui/frm_casokno.h"
#include "app/ui/frm_main.h"
#include "app/ui/frm_pozn.h"
#include "device/ui/tracker_windows.h"
#include "export/ui/frm_setexp.h"
#include "export/ui/frm_setprg.h"
#include "import/ui/frm_dlr4470.h"
#include "journal/ui/frm_dennik.h"
#include "private/ui/frm_sukjaz.h"

namespace tripdesk::ui {

namespace {

template <class W>
QWidget* make(Tfrm_main& main) {
    return new W(main);
}

constexpr SecondaryWindow kSecondaryWindows[] = {
    {"Tfrm_about", make<Tfrm_about>},
    {"Tfrm_setexp", make<Tfrm_setexp>},
    {"Tfrm_readsn", make_readsn_window},
    {"Tfrm_setprg", make<Tfrm_setprg>},
    {"Tfrm_sukjaz", make<Tfrm_sukjaz>},
    {"Tfrm_nmea", make<Tfrm_nmea>},
    {"Tfrm_swup", make_swup_window},
    {"Tfrm_dlr4470", make_dlr4470_window},
    {"Tfrm_pozn", make<Tfrm_pozn>},
    {"Tfrm_casokno", make_casokno_window},
    {"Tfrm_dennik", make<Tfrm_dennik>},
};

}  // namespace

std::span<const SecondaryWindow> secondary_window_table() { return kSecondaryWindows; }

}  // namespace tripdesk::ui
