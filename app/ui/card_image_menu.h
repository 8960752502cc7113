#pragma once
// Súbor -> "Uložiť obraz jednotky" and "Otvoriť obraz jednotky".
class Tfrm_main;

namespace tripdesk::ui {

// Saves the current drive as a card image in the data folder.
void men_ulimgClick(Tfrm_main& main);
// Opens a saved card image as the drive list's image entry and scans it.
void men_otimgClick(Tfrm_main& main);

}  // namespace tripdesk::ui
