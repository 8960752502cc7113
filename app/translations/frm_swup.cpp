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
    // The status log is in English in Slovak too (the device's service
    // language); Czech and German have their own.
    {"log_detected", {"- device detected at serial port: %s", "- zařízení detekováno na sériovém portu: %s",
                      "- device detected at serial port: %s", "- Gerät erkannt am seriellen Anschluss: %s"}},
    {"log_connected", {"- connected to device using serial port: %s", "- připojeno k zařízení přes sériový port: %s",
                       "- connected to device using serial port: %s",
                       "- mit dem Gerät verbunden über den seriellen Anschluss: %s"}},
    {"log_reading_serial", {"- reading serial number ...", "- čtení sériového čísla ...", "- reading serial number ...",
                            "- Seriennummer wird gelesen ..."}},
    {"log_checking", {"- checking FW compatibility ...", "- kontrola kompatibility FW ...",
                      "- checking FW compatibility ...", "- FW-Kompatibilität wird geprüft ..."}},
    {"log_aborted", {"- firmware update aborted by user !!!", "- aktualizace firmwaru přerušena uživatelem !!!",
                     "- firmware update aborted by user !!!", "- Firmware-Aktualisierung vom Benutzer abgebrochen !!!"}},
    {"log_resetting", {"- resetting device by DTR ...", "- reset zařízení pomocí DTR ...", "- resetting device by DTR ...",
                       "- Gerät wird über DTR zurückgesetzt ..."}},
    {"log_terminal_reset", {"- reseting device using DTR ... ", "- reset zařízení pomocí DTR ... ",
                            "- reseting device using DTR ... ", "- Gerät wird über DTR zurückgesetzt ... "}},
    {"log_init_byte", {"- sending initialisation byte ...", "- odesílání inicializačního bajtu ...",
                       "- sending initialisation byte ...", "- Initialisierungsbyte wird gesendet ..."}},
    {"log_no_loader", {"- no answer from loader, firmware update stopped !!!",
                       "- zavaděč neodpovídá, aktualizace firmwaru zastavena !!!",
                       "- no answer from loader, firmware update stopped !!!",
                       "- keine Antwort vom Lader, Firmware-Aktualisierung gestoppt !!!"}},
    {"log_loader", {"- loader returned: 123 ... OK", "- zavaděč vrátil: 123 ... OK", "- loader returned: 123 ... OK",
                    "- Lader meldet: 123 ... OK"}},
    {"log_init_received", {"- initialisation byte received: %s ... OK", "- přijat inicializační bajt: %s ... OK",
                           "- initialisation byte received: %s ... OK", "- Initialisierungsbyte empfangen: %s ... OK"}},
    {"log_uploading", {"- uploading firmware image ...", "- nahrávání obrazu firmwaru ...", "- uploading firmware image ...",
                       "- Firmware-Abbild wird übertragen ..."}},
    {"log_page_refused", {"- page %s refused by loader: %s !!!", "- stránka %s odmítnuta zavaděčem: %s !!!",
                          "- page %s refused by loader: %s !!!", "- Seite %s vom Lader abgelehnt: %s !!!"}},
    {"log_finish_code", {"- upload finishcode: %s ...", "- kód ukončení nahrávání: %s ...", "- upload finishcode: %s ...",
                         "- Abschlusscode der Übertragung: %s ..."}},
    {"log_no_reply", {"- no reply from device within %s ms !!!", "- zařízení neodpovědělo do %s ms !!!",
                      "- no reply from device within %s ms !!!", "- keine Antwort vom Gerät innerhalb von %s ms !!!"}},
    {"log_cannot_open", {"- cannot open COM port !!!", "- nelze otevřít COM port !!!", "- cannot open COM port !!!",
                         "- COM-Port kann nicht geöffnet werden !!!"}},
    {"log_invalid_image", {" - invalid firmware binary !!!", " - neplatný binární soubor firmwaru !!!",
                           " - invalid firmware binary !!!", " - ungültige Firmware-Binärdatei !!!"}},
    {"log_image_too_large", {" - firmware binary too large (%s bytes, at most %s pages of %s bytes) !!!",
                             " - binární soubor firmwaru je příliš velký (%s bajtů, nejvýše %s stránek po %s bajtech) !!!",
                             " - firmware binary too large (%s bytes, at most %s pages of %s bytes) !!!",
                             " - Firmware-Binärdatei zu groß (%s Bytes, höchstens %s Seiten zu %s Bytes) !!!"}},
    {"log_buffering", {" - buffering binary image ...", " - načítání binárního obrazu ...", " - buffering binary image ...",
                       " - Binärabbild wird gepuffert ..."}},
    {"log_pages_loaded", {" - %s pages succesfully loaded ...", " - úspěšně načteno stránek: %s ...",
                          " - %s pages succesfully loaded ...", " - %s Seiten erfolgreich geladen ..."}},
    {"log_error", {"Error", "Chyba", "Error", "Fehler"}},
    {"msg_incompatible",
     {"Firmware nieje určený pre túto verziu hardwaru zariadenia !!!\r\n\r\n"
      "Po aktualizácií preto zariadenie nemusí pracovať správne, nedoporučejeme\r\n"
      "pokračovať v tejto operácií. Kontaktujte prosím svojho predajcu pre získanie\r\n"
      "správnej verzie FW. Poskytnite sériové číslo zariadenia pre identifikáciu HW.\r\n\r\n"
      "Chcete previesť aktualizáciu napriek tomuto upozorneniu ?",
      "Firmware není určen pro tuto verzi hardwaru zařízení !!!\r\n\r\n"
      "Po aktualizaci proto zařízení nemusí pracovat správně, nedoporučujeme\r\n"
      "pokračovat v této operaci. Kontaktujte prosím svého prodejce pro získání\r\n"
      "správné verze FW. Poskytněte sériové číslo zařízení pro identifikaci HW.\r\n\r\n"
      "Chcete provést aktualizaci navzdory tomuto upozornění ?",
      "This firmware is not meant for this hardware version of the device !!!\r\n\r\n"
      "After the update the device may therefore not work correctly; we do not\r\n"
      "recommend going on. Please contact your dealer for the right FW version\r\n"
      "and give the device's serial number to identify its HW.\r\n\r\n"
      "Do you want to update in spite of this warning ?",
      "Diese Firmware ist nicht für diese Hardwareversion des Geräts bestimmt !!!\r\n\r\n"
      "Nach der Aktualisierung arbeitet das Gerät daher möglicherweise nicht richtig;\r\n"
      "wir raten davon ab fortzufahren. Bitte wenden Sie sich an Ihren Händler, um die\r\n"
      "richtige FW-Version zu erhalten, und nennen Sie die Seriennummer des Geräts.\r\n\r\n"
      "Möchten Sie die Aktualisierung trotz dieser Warnung durchführen ?"}},
    {"dlg_firmware_files", {"Firmware binary files (*.BIN)", "Binární soubory firmwaru (*.BIN)",
                            "Firmware binary files (*.BIN)", "Firmware-Binärdateien (*.BIN)"}},
    {"btn_vyber:hint", {"Vybrať súbor s obrazom firmwaru ...", "Vybrat soubor s obrazem firmwaru ...",
                        "Choose the firmware image file ...", "Firmware-Abbilddatei wählen ..."}},
    {"port_refused", kPortRefused},
};

}  // namespace

std::span<const CaptionRow> frm_swup() { return kRows; }

}  // namespace tripdesk::app::translations
