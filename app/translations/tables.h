#pragma once
// The tables of the windows outside app/languages.cpp, one file each
// (app/translations/<window>.cpp); app/languages.cpp lists them all.
#include <array>
#include <span>

#include "app/languages.h"

namespace tripdesk::app::translations {

// Texts that several windows show alike; each window's table has its own row
// for them.

// A serial port the system refused to the user ("%s": the system's reason,
// with the refused ports when the user named none).
inline constexpr std::array<const char*, kLanguageCount> kPortRefused = {
    "prístup k portu bol odmietnutý (%s): používateľ musí byť členom skupiny dialout "
    "(po pridaní do skupiny sa odhláste a znova prihláste)",
    "přístup k portu byl odepřen (%s): uživatel musí být členem skupiny dialout "
    "(po přidání do skupiny se odhlaste a znovu přihlaste)",
    "access to the port was refused (%s): the user must be a member of the group dialout "
    "(after being added, log out and log in again)",
    "Zugriff auf den Port verweigert (%s): der Benutzer muss Mitglied der Gruppe dialout sein "
    "(nach dem Hinzufügen ab- und wieder anmelden)",
};

std::span<const CaptionRow> frm_pozn();
std::span<const CaptionRow> frm_casokno();
std::span<const CaptionRow> frm_sukjaz();
std::span<const CaptionRow> frm_nmea();
std::span<const CaptionRow> frm_swup();
std::span<const CaptionRow> frm_dlr4470();
// The main window's boxes about the programs it starts.
std::span<const CaptionRow> frm_main_programs();
// The main window's texts built while exports and card operations run.
std::span<const CaptionRow> frm_main_run_time();
// The serial link's errors, in the identification and firmware windows.
std::span<const CaptionRow> serial_errors();
std::span<const CaptionRow> frm_dennik();
std::span<const CaptionRow> frm_vozpark();
// The map pane of the main window (map/ui/map_pane).
std::span<const CaptionRow> map_pane();

}  // namespace tripdesk::app::translations
