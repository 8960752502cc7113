#pragma once
// Súbor -> "Vymazať vybrané súbory": deletes the selected day files of the
// current drive after asking; only with the setting Administrator on.
class Tfrm_main;

namespace tripdesk::ui {

void men_zmazClick(Tfrm_main& main);

}  // namespace tripdesk::ui
