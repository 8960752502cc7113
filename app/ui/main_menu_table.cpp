// Every item of the main menu and what it runs. Items that show a secondary
// window name its class; the window comes from app/ui/window_table.cpp.
#include "app/ui/main_menu_table.h"

#include "analysis/ui/frm_nmea.h"
#include "app/ui/card_image_menu.h"
#include "app/ui/card_view.h"
#include "app/ui/day_file_delete_menu.h"
#include "app/ui/frm_about.h"
#include "app/ui/frm_main.h"
#include "app/ui/map_pane_dock.h"
#include "app/ui/run_program_menu.h"
#include "device/ui/frm_readsn.h"
#include "device/ui/frm_swup.h"
#include "export/ui/export_menus.h"
#include "export/ui/frm_setexp.h"
#include "export/ui/frm_setprg.h"
#include "import/ui/frm_dlr4470.h"
#include "fleet/ui/frm_vozpark.h"
#include "journal/ui/frm_dennik.h"
#include "private/ui/frm_sukjaz.h"

namespace tripdesk::ui {

namespace {

// Shows the main window's secondary window of class W centred over it.
template <class W>
void show_window(Tfrm_main& main) {
    // Does nothing if no secondary window of class W was created.
    if (W* window = main.form<W>()) main.UkazOknoCenter(window);
}

// A subsystem's handler, which sees only the shell.
template <void (*handler)(Shell&)>
void through_shell(Tfrm_main& main) {
    // Adapts a handler taking Shell& to the Tfrm_main& signature of MenuItem. This lets the
    // constexpr tables hold plain function pointers, one instantiation per handler.
    handler(main.shell());
}

// close() goes through the main window's closeEvent, which postpones closing while a job runs and
// saves the settings.
void men_konecClick(Tfrm_main& main) { main.close(); }

// Each entry gives the object name (also the key for captions and for menu_item lookups),
// shortcut, handler, theme icon and a fallback style icon. build_menu sets no shortcut or icon
// when that string is empty, and connects nothing when the handler is null.
constexpr MenuItem kFile[] = {
    {"men_otimg", "Ctrl+O", men_otimgClick, "document-open", QStyle::SP_DialogOpenButton},
    {"men_ulimg", "Ctrl+S", men_ulimgClick, "document-save", QStyle::SP_DialogSaveButton},
    {"men_zmaz", "Del", men_zmazClick, "edit-delete", QStyle::SP_TrashIcon},
    {"men_dlr4470", "Ctrl+B", show_window<Tfrm_dlr4470>, "document-import", QStyle::SP_ArrowDown},
    {"men_konec", "Ctrl+Q", men_konecClick, "application-exit", QStyle::SP_DialogCloseButton},
};

constexpr MenuItem kTrips[] = {
    {"men_expkj", "F2", through_shell<men_expkjClick>, "document-export", QStyle::SP_FileIcon},
    {"men_expkml", "F3", through_shell<men_expkmlClick>},
    {"men_expgpx", "Ctrl+G", through_shell<men_expgpxClick>},
    {"men_exmrp", "F4", through_shell<men_exmrpClick>},
    {"men_zobMAP", "F5", through_shell<men_zobMAPClick>, "applications-internet", QStyle::SP_DriveNetIcon},
    {"men_gmapskj", "F6", through_shell<men_gmapskjClick>},
    {"men_email", "F7", through_shell<men_emailClick>, "mail-send", QStyle::SP_ArrowRight},
    {"men_dennik", "Ctrl+J", through_shell<men_dennikClick>},
    {"men_vozpark", "Ctrl+F", through_shell<men_vozparkClick>},
    // F6 is the stop list's (men_gmapskj) and F7 to F9 are taken: the pane takes F10.
    {"men_mapa", "F10", men_mapaClick, "map", QStyle::SP_DesktopIcon},
    {"men_selall", "Ctrl+A", men_selallClick, "edit-select-all", QStyle::SP_CustomBase},
    {"men_selnon", "Ctrl+N", men_selnonClick},
};

// These entries open secondary windows, which disable the main window until they hide again.
constexpr MenuItem kTools[] = {
    {"men_presuk", "F8", show_window<Tfrm_sukjaz>, "view-list-details", QStyle::SP_FileDialogListView},
    {"men_nmea", "F9", show_window<Tfrm_nmea>, "document-properties", QStyle::SP_FileDialogDetailedView},
    {"men_setexp", "Ctrl+E", show_window<Tfrm_setexp>, "document-properties", QStyle::SP_FileDialogContentsView},
    {"men_setprg", "Ctrl+P", show_window<Tfrm_setprg>, "preferences-system", QStyle::SP_ComputerIcon},
};

// men_format has no handler, and build_menu also disables it.
constexpr MenuItem kPrograms[] = {
    {"men_run1", "Ctrl+F2", men_run1Click},
    {"men_run2", "Ctrl+F3", men_run2Click},
    {"men_readsn", "Ctrl+I", show_window<Tfrm_readsn>, "dialog-information", QStyle::SP_MessageBoxInformation},
    {"men_aktufw", "Ctrl+U", show_window<Tfrm_swup>, "system-software-update", QStyle::SP_BrowserReload},
    {"men_format", "Ctrl+F", nullptr},  // always disabled
};

// men_aktu has no shortcut and no handler, and build_menu disables it.
constexpr MenuItem kHelp[] = {
    {"men_aktu", "", nullptr},  // always disabled
    {"men_oprg", "", show_window<Tfrm_about>, "help-about", QStyle::SP_MessageBoxQuestion},
};

// Groups appear on the menu bar in this order. build_menu looks up "men_grp10" by name for F1, so
// renaming that group stops F1 from opening it.
constexpr MenuGroup kMainMenu[] = {
    {"men_grp00", kFile}, {"men_grp10", kTrips}, {"men_gpr20", kTools}, {"men_grp30", kPrograms}, {"men_grp40", kHelp},
};

}  // namespace

// The span refers to a static array, so it stays valid for the whole run.
std::span<const MenuGroup> main_menu_table() { return kMainMenu; }

}  // namespace tripdesk::ui
