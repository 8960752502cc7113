#pragma once
// The main menu's export items (menu "Jazdy"): each takes the grid's
// selection, the current drive, the vehicle and the settings from the main
// window and runs its export.
class Tfrm_main;

namespace tripdesk::ui {

void men_expkjClick(Tfrm_main& main);    // F2: logbook text file
void men_expkmlClick(Tfrm_main& main);   // F3: KML document
void men_expgpxClick(Tfrm_main& main);   // Ctrl+G: GPX document, one track per trip
void men_exmrpClick(Tfrm_main& main);    // F4: the accounting program's tables
void men_zobMAPClick(Tfrm_main& main);   // F5: map pages
void men_gmapskjClick(Tfrm_main& main);  // F6: stop list with addresses
void men_emailClick(Tfrm_main& main);    // F7: day files by e-mail

}  // namespace tripdesk::ui
