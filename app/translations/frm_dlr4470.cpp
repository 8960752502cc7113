// The logger import window (Tfrm_dlr4470).
#include "app/translations/tables.h"
#include "import/logger_import.h"
#include "track/vehicle_list.h"

namespace tripdesk::app::translations {

namespace {

// Both lbl_vyp1 and lbl_vyp2 use this one set of texts, so editing a string here changes both
// labels in that language. The slots run Slovak, Czech, English, German, the same order as the
// rows below. Because the array holds kLanguageCount pointers and is given four initializers,
// kLanguageCount must be at least four for this to compile.
constexpr std::array<const char*, kLanguageCount> kTitle = {"Spracovanie záznamov zo zariadenia DLR4470:", "Zpracování záznamů ze zařízení DLR4470:",
                          "Processing records from the DLR4470 device:", "Verarbeitung der Aufzeichnungen vom DLR4470:"};

// Rows are keyed by a control name (Tfrm_dlr4470, the lbl_, chk_ and btn_ entries) or by a message
// key (bar_ and msg_). Rows built with text_row are keyed by a constant that the import or
// vehicle-list logic owns, so that logic can find its own text. In bar_dump_failed and
// msg_erase_failed, every language keeps exactly one "%s", where the error text goes. A
// translation that drops the "%s" or adds a second one would no longer match the single value
// filled in. port_refused uses the shared kPortRefused texts instead of its own literals.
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
    // Texts the window shows while it works.
    {"bar_initialising", {"Čakajte prosím, prebieha inicializácia zariadenia ...",
                          "Čekejte prosím, probíhá inicializace zařízení ...", "Please wait, initialising the device ...",
                          "Bitte warten, das Gerät wird initialisiert ..."}},
    {"bar_not_found", {"Zariadenie DLR4470 nebolo nájdené na USB porte !", "Zařízení DLR4470 nebylo nalezeno na USB portu !",
                       "The DLR4470 device was not found on the USB port !",
                       "Das Gerät DLR4470 wurde am USB-Anschluss nicht gefunden !"}},
    {"bar_found", {"Zariadenie DLR4470 bolo úspešne nájdené na porte:", "Zařízení DLR4470 bylo úspěšně nalezeno na portu:",
                   "The DLR4470 device was found on port:", "Das Gerät DLR4470 wurde gefunden an Anschluss:"}},
    {"msg_assignment", {"Potvrdte prosím správne priradenie záznamov:", "Potvrďte prosím správné přiřazení záznamů:",
                        "Please confirm that the records are assigned correctly:",
                        "Bitte bestätigen Sie die richtige Zuordnung der Aufzeichnungen:"}},
    text_row(import::kReadingRecordsText, "Čekejte prosím, čtení záznamů trvá cca 20 sekund",
             "Please wait, reading the records takes about 20 seconds",
             "Bitte warten, das Auslesen der Aufzeichnungen dauert etwa 20 Sekunden"),
    text_row(import::kProcessingRecordsText, "Probíhá zpracování záznamů ...", "Processing the records ...",
             "Aufzeichnungen werden verarbeitet ..."),
    {"bar_declined", {"Spracovanie záznamov prerušené užívateľom ...", "Zpracování záznamů přerušeno uživatelem ...",
                      "Processing of the records cancelled by the user ...",
                      "Verarbeitung der Aufzeichnungen vom Benutzer abgebrochen ..."}},
    {"bar_dump_failed", {"Chyba pri čítaní záznamov zo zariadenia DLR4470: %s",
                         "Chyba při čtení záznamů ze zařízení DLR4470: %s",
                         "Error reading the records from the DLR4470 device: %s",
                         "Fehler beim Auslesen der Aufzeichnungen vom DLR4470: %s"}},
    {"bar_done", {"Spracovanie údajov úspešne dokončené !!!", "Zpracování údajů úspěšně dokončeno !!!",
                  "Data processing completed successfully !!!", "Datenverarbeitung erfolgreich abgeschlossen !!!"}},
    {"bar_erasing", {"Prebieha mazanie obsahu pamäti zariadenia ...", "Probíhá mazání obsahu paměti zařízení ...",
                     "Erasing the device memory ...", "Der Gerätespeicher wird gelöscht ..."}},
    {"msg_erased", {"Pamäť bola úspešne vymazaná !!!", "Paměť byla úspěšně vymazána !!!",
                    "The memory was erased successfully !!!", "Der Speicher wurde erfolgreich gelöscht !!!"}},
    {"msg_erase_failed", {"Chyba počas mazania pamäti: %s", "Chyba během mazání paměti: %s",
                          "Error while erasing the memory: %s", "Fehler beim Löschen des Speichers: %s"}},
    // The vehicle chooser's entry when the settings list no vehicle.
    text_row(track::kNoVehicleText, "Žádné vozidlo !!!", "No vehicle !!!", "Kein Fahrzeug !!!"),
    {"port_refused", kPortRefused},
};

}  // namespace

// Returns a view over the file-scope constant array without copying it. Because the array has
// static storage duration, the span stays valid for the whole program. It yields every row in the
// order declared above.
std::span<const CaptionRow> frm_dlr4470() { return kRows; }

}  // namespace tripdesk::app::translations
