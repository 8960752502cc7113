// The firmware update window (Tfrm_swup).
#include "app/translations/tables.h"

namespace tripdesk::app::translations {

namespace {

constexpr CaptionRow kRows[] = {
    {"Tfrm_swup", {"Aktualizácia firmwaru CPU zariadenia", "Aktualizace firmwaru CPU zařízení",
                   "Device CPU firmware upgrade", "Firmware-Aktualisierung der Geräte-CPU"}},
    {"lbl_port", {"Komunikačný port:", "Komunikační port :", "Communication port:", "Kommunikationsport:"}},
    {"lbl_fwfile", {"Súbor s binárnym obrazom FIRMWARE:", "Soubor s binárním obrazem FIRMWARE:",
                    "FIRMWARE binary image file:", "Binäre FIRMWARE-Abbilddatei:"}},
    {"btn_upload", {"Aktualizovať FIRMWARE !!!", "Aktualizovat FIRMWARE !!!", "Upgrade FIRMWARE !!!",
                    "FIRMWARE aktualisieren !!!"}},
    {"btn_term", {"Spustiť ako terminál", "Spustit jako terminál", "Run as terminal", "Als Terminal starten"}},
    {"btn_zatvor", {"Zatvoriť", "Zavřít", "Close", "Schließen"}},
};

}  // namespace

std::span<const CaptionRow> frm_swup() { return kRows; }

}  // namespace tripdesk::app::translations
