#pragma once
// The main menu's export items (menu "Jazdy"): each takes the grid's
// selection, the current drive, the vehicle and the settings from the shell
// and runs its export.
namespace tripdesk::ui {

class Shell;

void men_expkjClick(Shell& shell);    // F2: logbook text file
void men_expkmlClick(Shell& shell);   // F3: KML document
void men_expgpxClick(Shell& shell);   // Ctrl+G: GPX document, one track per trip
void men_exmrpClick(Shell& shell);    // F4: the accounting program's tables
void men_zobMAPClick(Shell& shell);   // F5: map pages
void men_gmapskjClick(Shell& shell);  // F6: stop list with addresses
void men_emailClick(Shell& shell);    // F7: day files by e-mail

}  // namespace tripdesk::ui
