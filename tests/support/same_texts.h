#pragma once
// Texts that read the same in Slovak and in another language: a translation
// equal to the Slovak text is a missing translation unless the pair is here.
#include <string_view>

#include "app/languages.h"

namespace tripdesk::testing {

struct SameText {
    int language;
    std::string_view text;
};

inline constexpr SameText kSameInBothLanguages[] = {
    // Czech words spelled as in Slovak.
    {app::kCzech, "Pomoc"},
    {app::kCzech, "Nástroje"},
    {app::kCzech, "Možnosti"},
    {app::kCzech, "hotovo"},
    {app::kCzech, "Analýza GPS záznamu"},
    {app::kCzech, "Vozidlo:"},
    {app::kCzech, "Poznámka:"},
    {app::kCzech, "Formát HTML a CSV (Google Maps):"},
    {app::kCzech, "Výpadky GPS signálu:"},
    {app::kCzech, "od"},
    {app::kCzech, "Čas:"},
    {app::kCzech, "ID karty:"},
    {app::kCzech, "do"},
    {app::kCzech, "Formát GPX (mapové a GPS programy):"},
    {app::kCzech, "Exporty"},
    {app::kCzech, "Slovensko"},
    {app::kCzech, "Česko"},
    {app::kCzech, "IČO:"},
    {app::kCzech, "Vozový park"},
    {app::kCzech, "Mapa"},
    {app::kCzech, "- heslo:"},
    {app::kCzech, "- adresa:"},
    {app::kCzech, "- podpis:"},
    {app::kCzech, "- služba:"},
    {app::kCzech, "- ID klienta:"},
    {app::kCzech, "- rozsah (scope):"},
    {app::kCzech, "heslo"},
    {app::kCzech, "%s detekovaných"},
    {app::kCzech, "Kam"},
    {app::kCzech, "Dokument PDF (*.pdf)"},
    {app::kCzech, "- port:"},
    {app::kCzech, "domov"},
    {app::kCzech, "cesta do práce"},
    {app::kCzech, "Certifikáty (*.pem *.crt *.cer)"},
    {app::kCzech, "Vozový park ..."},
    {app::kCzech, "Vozový park"},
    {app::kCzech, "Vozový park %s - %s"},
    {app::kCzech, "Vozidlo"},
    {app::kCzech, "Druh"},
    {app::kCzech, "Čas"},
    {app::kCzech, "Popis"},
    // The journal's split record and the new trip's departure beside it.
    {app::kCzech, "záznam %1 – %2"},
    // The journal's words for its ledger, vehicle and purchases.
    {app::kCzech, "Cena bez DPH"},
    {app::kCzech, "Popis:"},
    {app::kCzech, "Opravy"},
    {app::kCzech, "Jednotka"},
    {app::kCzech, "DPH"},
    {app::kCzech, "DPH:"},
    {app::kCzech, "Bez DPH:"},
    {app::kCzech, "Č."},
    {app::kCzech, "Firma:"},
    {app::kCzech, "IČO:"},
    {app::kCzech, "Model:"},
    {app::kCzech, "VIN:"},
    {app::kCzech, "Značka:"},
    {app::kCzech, "cesta do práce"},
    {app::kCzech, "palivo"},
    {app::kCzech, "servis"},
    {app::kCzech, "partner"},
    {app::kCzech, "účel"},
    {app::kCzech, "č. %s (%s)"},
    {app::kEnglish, "Model:"},
    {app::kEnglish, "VIN:"},
    {app::kEnglish, "partner"},
    {app::kGerman, "Firma:"},
    // Two items of a list.
    {app::kCzech, "%s, %s"},
    {app::kEnglish, "%s, %s"},
    {app::kGerman, "%s, %s"},
    // A sign-in failure joined to its detail.
    {app::kCzech, "%s: %s"},
    {app::kEnglish, "%s: %s"},
    {app::kGerman, "%s: %s"},
    // The main window's volume captions are English in Slovak too.
    {app::kEnglish, "Disk label:"},
    {app::kEnglish, "Free space:"},
    {app::kEnglish, "Total space:"},
    {app::kEnglish, "Serial number:"},
    {app::kEnglish, "File system:"},
    {app::kEnglish, "- sender:"},
    // The program settings' language prompt before a language applies.
    {app::kEnglish, "Please select your language:"},
    {app::kEnglish, "- port:"},
    // The firmware window's status log and the serial link's errors are
    // English in Slovak too.
    {app::kEnglish, "- device detected at serial port: %s"},
    {app::kEnglish, "- connected to device using serial port: %s"},
    {app::kEnglish, "- reading serial number ..."},
    {app::kEnglish, "- checking FW compatibility ..."},
    {app::kEnglish, "- firmware update aborted by user !!!"},
    {app::kEnglish, "- resetting device by DTR ..."},
    {app::kEnglish, "- reseting device using DTR ... "},
    {app::kEnglish, "- sending initialisation byte ..."},
    {app::kEnglish, "- no answer from loader, firmware update stopped !!!"},
    {app::kEnglish, "- loader returned: 123 ... OK"},
    {app::kEnglish, "- initialisation byte received: %s ... OK"},
    {app::kEnglish, "- uploading firmware image ..."},
    {app::kEnglish, "- page %s refused by loader: %s !!!"},
    {app::kEnglish, "- upload finishcode: %s ..."},
    {app::kEnglish, "- no reply from device within %s ms !!!"},
    {app::kEnglish, "- cannot open COM port !!!"},
    {app::kEnglish, " - invalid firmware binary !!!"},
    {app::kEnglish, " - firmware binary too large (%s bytes, at most %s pages of %s bytes) !!!"},
    {app::kEnglish, " - buffering binary image ..."},
    {app::kEnglish, " - %s pages succesfully loaded ..."},
    {app::kEnglish, "Error"},
    {app::kEnglish, "Firmware binary files (*.BIN)"},
    {app::kEnglish, "%s (win error code: %s)"},
    {app::kEnglish, "Registry error"},
    {app::kEnglish, "Unable to open com port"},
    {app::kEnglish, "%s function failed"},
    // The record analysis' place search says so in English in Slovak too.
    {app::kEnglish, "Error !!! No tracklog loaded ..."},
};

// Texts without words of any language: names, numbers and units.
inline constexpr std::string_view kLanguageNeutral[] = {
    "0.0 km", "km", "[none]", "[UNKNOWN]", "[no file selected]", "ID: ??????????", "TXT",
    // The firmware window's device fields, named as the device reports them.
    "FIRMWARE:", "CPU MODEL:", "BOOTLOADER:",
    // The record analysis grid's columns: the record fields' own names.
    "Rec", "Date", "Time", "Mod", "Sukr", "New", "Tag", "Sats", "Crs", "Speed", "Trian", "Alt", "Latitude",
    "Longtitude", "Dallas", "...", "KML", "GPX", "MRP", "DLR4470", "OK",
    // The form of a base-map template.
    "https://…/{z}/{x}/{y}.png",
    // The mail sign-in's method: a protocol and the services' names.
    "OAuth 2.0 (Microsoft 365, Google)", "Microsoft 365", "Google",
    // The language chooser names each language in its own words.
    "Slovensky", "Čeština", "English [international]", "Deutch",
};

inline bool same_in_both_languages(int language, std::string_view text) {
    for (const SameText& same : kSameInBothLanguages) {
        if (same.language == language && same.text == text) return true;
    }
    // The program's name, alone or with its version.
    if (text.starts_with("MARVEK7 ")) return true;
    for (std::string_view neutral : kLanguageNeutral) {
        if (neutral == text) return true;
    }
    return false;
}

}  // namespace tripdesk::testing
