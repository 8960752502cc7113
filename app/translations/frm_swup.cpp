// The firmware update window (Tfrm_swup).
#include "app/translations/tables.h"
#include "device/firmware_image.h"
#include "device/firmware_update.h"
#include "device/status_log.h"
#include "device/terminal.h"

namespace tripdesk::app::translations {

namespace {

// The device text_row rows supply Czech, English and German next to the device code's own
// constant. Each translation keeps its source's leading space or dash, so translated log lines
// align as the originals do. Their %s marks fill in order: kImageTooLargeText takes the image
// size, the page limit and the page size, so 70000, 256 and 256 give "firmware binary too large
// (70000 bytes, at most 256 pages of 256 bytes)". kPageRefusedText takes the page first, then the
// loader's answer. msg_incompatible uses kUnsuitableFirmwareQuestion as its first text, breaks its
// lines with \r\n and ends in a yes-or-no question.
constexpr CaptionRow kRows[] = {
    {"Tfrm_swup", {"Aktualizácia firmwaru CPU zariadenia", "Aktualizace firmwaru CPU zařízení",
                   "Device CPU firmware upgrade", "Firmware-Aktualisierung der Geräte-CPU"}},
    {"lbl_port", {"Komunikačný port:", "Komunikační port :", "Communication port:", "Kommunikationsport:"}},
    {"lbl_fwfile", {"Súbor s binárnym obrazom FIRMWARE:", "Soubor s binárním obrazem FIRMWARE:",
                    "FIRMWARE binary image file:", "Binäre FIRMWARE-Abbilddatei:"}},
    {"btn_upload", {"Aktualizovať FIRMWARE !!!", "Aktualizovat FIRMWARE !!!", "Upgrade FIRMWARE !!!",
                    "FIRMWARE aktualisieren !!!"}},
    {"btn_term", {"Spustiť ako terminál", "Spustit jako terminál", "Run as terminal", "Als Terminal starten"}},
    // The same button while the terminal runs.
    {"btn_term_on", {"Zastaviť terminál", "Zastavit terminál", "Stop terminal", "Terminal beenden"}},
    {"btn_zatvor", {"Zatvoriť", "Zavřít", "Close", "Schließen"}},
    // The status log is in English in Slovak too (the device's service
    // language); Czech and German have their own.
    text_row(device::kDetectedText, "- zařízení detekováno na sériovém portu: %s",
             "- device detected at serial port: %s", "- Gerät erkannt am seriellen Anschluss: %s"),
    text_row(device::kConnectedText, "- připojeno k zařízení přes sériový port: %s",
             "- connected to device using serial port: %s",
             "- mit dem Gerät verbunden über den seriellen Anschluss: %s"),
    text_row(device::kReadingSerialText, "- čtení sériového čísla ...", "- reading serial number ...",
             "- Seriennummer wird gelesen ..."),
    text_row(device::kCheckingText, "- kontrola kompatibility FW ...", "- checking FW compatibility ...",
             "- FW-Kompatibilität wird geprüft ..."),
    text_row(device::kAbortedText, "- aktualizace firmwaru přerušena uživatelem !!!",
             "- firmware update aborted by user !!!", "- Firmware-Aktualisierung vom Benutzer abgebrochen !!!"),
    text_row(device::kResettingText, "- reset zařízení pomocí DTR ...", "- resetting device by DTR ...",
             "- Gerät wird über DTR zurückgesetzt ..."),
    text_row(device::kTerminalResetText, "- reset zařízení pomocí DTR ... ", "- reseting device using DTR ... ",
             "- Gerät wird über DTR zurückgesetzt ... "),
    text_row(device::kInitByteText, "- odesílání inicializačního bajtu ...", "- sending initialisation byte ...",
             "- Initialisierungsbyte wird gesendet ..."),
    text_row(device::kNoLoaderText, "- zavaděč neodpovídá, aktualizace firmwaru zastavena !!!",
             "- no answer from loader, firmware update stopped !!!",
             "- keine Antwort vom Lader, Firmware-Aktualisierung gestoppt !!!"),
    text_row(device::kLoaderText, "- zavaděč vrátil: 123 ... OK", "- loader returned: 123 ... OK",
             "- Lader meldet: 123 ... OK"),
    text_row(device::kInitReceivedText, "- přijat inicializační bajt: %s ... OK",
             "- initialisation byte received: %s ... OK", "- Initialisierungsbyte empfangen: %s ... OK"),
    text_row(device::kUploadingText, "- nahrávání obrazu firmwaru ...", "- uploading firmware image ...",
             "- Firmware-Abbild wird übertragen ..."),
    text_row(device::kPageRefusedText, "- stránka %s odmítnuta zavaděčem: %s !!!",
             "- page %s refused by loader: %s !!!", "- Seite %s vom Lader abgelehnt: %s !!!"),
    text_row(device::kFinishCodeText, "- kód ukončení nahrávání: %s ...", "- upload finishcode: %s ...",
             "- Abschlusscode der Übertragung: %s ..."),
    text_row(device::kNoReplyText, "- zařízení neodpovědělo do %s ms !!!", "- no reply from device within %s ms !!!",
             "- keine Antwort vom Gerät innerhalb von %s ms !!!"),
    text_row(device::kCannotOpenText, "- nelze otevřít COM port !!!", "- cannot open COM port !!!",
             "- COM-Port kann nicht geöffnet werden !!!"),
    text_row(device::kInvalidImageText, " - neplatný binární soubor firmwaru !!!", " - invalid firmware binary !!!",
             " - ungültige Firmware-Binärdatei !!!"),
    text_row(device::kImageTooLargeText,
             " - binární soubor firmwaru je příliš velký (%s bajtů, nejvýše %s stránek po %s bajtech) !!!",
             " - firmware binary too large (%s bytes, at most %s pages of %s bytes) !!!",
             " - Firmware-Binärdatei zu groß (%s Bytes, höchstens %s Seiten zu %s Bytes) !!!"),
    text_row(device::kBufferingText, " - načítání binárního obrazu ...", " - buffering binary image ...",
             " - Binärabbild wird gepuffert ..."),
    text_row(device::kPagesLoadedText, " - úspěšně načteno stránek: %s ...", " - %s pages succesfully loaded ...",
             " - %s Seiten erfolgreich geladen ..."),
    text_row(device::kErrorWord, "Chyba", "Error", "Fehler"),
    {"msg_incompatible",
     {device::kUnsuitableFirmwareQuestion,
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

// Gives callers a read-only span over all of kRows, including port_refused, whose four texts come
// from kPortRefused rather than from literals written here. The array's static storage keeps the
// span valid for the whole run.
std::span<const CaptionRow> frm_swup() { return kRows; }

}  // namespace tripdesk::app::translations
