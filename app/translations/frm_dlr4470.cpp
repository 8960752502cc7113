// The logger import window (Tfrm_dlr4470).
#include "app/translations/tables.h"

namespace tripdesk::app::translations {

namespace {

constexpr std::array<const char*, kLanguageCount> kTitle = {"Spracovanie záznamov zo zariadenia DLR4470:", "Zpracování záznamů ze zařízení DLR4470:",
                          "Processing records from the DLR4470 device:", "Verarbeitung der Aufzeichnungen vom DLR4470:"};

constexpr CaptionRow kRows[] = {
    {"Tfrm_dlr4470", {"Import dát z DLR4470", "Import dat z DLR4470", "Import data from DLR4470",
                      "Datenimport aus DLR4470"}},
    {"lbl_vyp1", kTitle},
    {"lbl_vyp2", kTitle},  // the shadow of lbl_vyp1
    {"Label1", {"Záznamník DLR4470 detekovaný na:", "Záznamník DLR4470 detekován na:", "DLR4470 logger detected at:",
                "DLR4470-Logger erkannt an:"}},
    {"Label5", {"Identifikačné číslo GPS zariadenia:", "Identifikační číslo GPS zařízení:", "GPS device ID:",
                "Kennung des GPS-Geräts:"}},
    {"Label2", {"Vozidlo pre spracovanie:", "Vozidlo pro zpracování:", "Vehicle to process:",
                "Zu verarbeitendes Fahrzeug:"}},
    {"chk_prac", {"spracovať len záznamy v dobe:", "zpracovat jen záznamy v době:", "process only records between:",
                  "nur Aufzeichnungen verarbeiten von:"}},
    {"Label3", {"od", "od", "from", "von"}},
    {"Label4", {"do", "do", "to", "bis"}},
    {"chk_znac", {"zastavenia spracovať podľa značiek ...", "zastávky zpracovat podle značek ...",
                  "process stops by marks ...", "Halte nach Markierungen verarbeiten ..."}},
    {"btn_hlad", {"Vyhľadať zariadenie pripojené na USB port ...", "Vyhledat zařízení připojené na USB port ...",
                  "Find the device on the USB port ...", "Gerät am USB-Anschluss suchen ..."}},
    {"btn_spoj", {"Vyčítať záznamy", "Vyčíst záznamy", "Read records", "Aufzeichnungen auslesen"}},
    {"btn_zmaz", {"Vymazať pamäť", "Vymazat paměť", "Erase memory", "Speicher löschen"}},
    {"btn_zatvor", {"Zatvoriť", "Zavřít", "Close", "Schließen"}},
    {"vyp_port", {"nenájdené", "nenalezeno", "not found", "nicht gefunden"}},
};

}  // namespace

std::span<const CaptionRow> frm_dlr4470() { return kRows; }

}  // namespace tripdesk::app::translations
