// The main window's texts that the exports and the card operations build
// while they run (progress panel titles, status line texts) and the texts
// of the export menus' message boxes and dialogs. A text the logic builds
// has its constant's row; "%s" marks a part that varies.
#include "app/card_image.h"
#include "app/card_scan.h"
#include "app/day_file_delete.h"
#include "app/translations/tables.h"
#include "export/gpx/gpx_export.h"
#include "export/html/html_export.h"
#include "export/kml/kml_export.h"
#include "export/logbook/logbook_cleanup.h"
#include "export/logbook/logbook_export.h"
#include "export/mail/email_delivery.h"
#include "export/mail/mail_addresses.h"
#include "export/mrp/mrp_export.h"
#include "fleet/fleet_build.h"
#include "export/stops/stop_list.h"
#include "journal/journal_build.h"
#include "map/map_tracks.h"
#include "settings/work_hours.h"
#include "track/day_file_walk.h"
#include "track/speed_chart.h"

namespace tripdesk::app::translations {

namespace {

// Every "%s" is filled in order, so each language must keep the same count and order.
// kFailedLookupsText takes three: with 2 of 9 stops failing and reason "timeout", the English text
// reads "The address of 2 of 9 stops could not be found (first reason: timeout)", and the German
// puts 2 and 9 in that same order. kRecordsSentText takes sent then skipped, kImageIncompleteText
// takes a count then a folder, and kSpeedChartTitle takes a name then a speed. In
// msg_mrp_not_found the first slot holds mrp::kTablesNotFound instead of a literal. In the dialog
// filters, the part after "|" is the same in every language, and the "\r\n" in kStopListFileText
// splits that message into two lines.
constexpr CaptionRow kRows[] = {
    // Progress panel titles.
    text_row(logbook::kLogbookExportTitle, "Export záznamů do KJ ...", "Exporting tracklogs to KJ ...",
             "Export der Aufzeichnungen nach FB ..."),
    text_row(kml::kKmlExportTitle, "Export záznamů do KML ...", "Exporting tracklogs to KML ...",
             "Export der Aufzeichnungen nach KML ..."),
    text_row(gpx::kGpxExportTitle, "Export záznamů do GPX ...", "Exporting tracklogs to GPX ...",
             "Export der Aufzeichnungen nach GPX ..."),
    text_row(html::kHtmlExportTitle, "Převod záznamů do HTML ...", "Converting tracklogs to HTML ...",
             "Umwandlung der Aufzeichnungen in HTML ..."),
    text_row(mrp::kMrpConnectTitle, "Připojování k databázi ...", "Connecting to the database ...",
             "Verbindung zur Datenbank ..."),
    text_row(mrp::kMrpExportTitle, "Export záznamů do MRP ...", "Exporting tracklogs to MRP ...",
             "Export der Aufzeichnungen nach MRP ..."),
    text_row(stops::kStopListTitle, "Export seznamu zastávek ...", "Exporting the list of stops ...",
             "Export der Stoppliste ..."),
    text_row(mail::kMailLogbookTitle, "Posílání výstupu KJ e-mailem ...", "Sending the KJ output by e-mail ...",
             "FB-Ausgabe wird per E-Mail gesendet ..."),
    text_row(mail::kMailKmlTitle, "Posílání výstupu KML e-mailem", "Sending the KML output by e-mail",
             "KML-Ausgabe wird per E-Mail gesendet"),
    text_row(mail::kMailGpxTitle, "Posílání výstupu GPX e-mailem", "Sending the GPX output by e-mail",
             "GPX-Ausgabe wird per E-Mail gesendet"),
    text_row(mail::kMailHtmlTitle, "Posílání výstupu HTML e-mailem", "Sending the HTML output by e-mail",
             "HTML-Ausgabe wird per E-Mail gesendet"),
    text_row(mail::kMailRecordsTitle, "Posílání záznamů e-mailem ...", "Sending tracklogs by e-mail ...",
             "Aufzeichnungen werden per E-Mail gesendet ..."),
    text_row(mail::kMailWaitTitle, "Čekejte prosím na dokončení !!", "Please wait until it is finished !!",
             "Bitte bis zum Abschluss warten !!"),
    text_row(kImageSaveTitle, "Ukládám obraz jednotky ...", "Saving the drive image ...",
             "Laufwerksabbild wird gespeichert ..."),
    text_row(kDeleteTitle, "Mazání binárních GPS souborů", "Deleting binary GPS files",
             "Binäre GPS-Dateien werden gelöscht"),
    text_row(journal::kJournalTitle, "Deník jízd ...", "Trip journal ...", "Fahrtenbuch ..."),
    text_row(map::kDrawingMapText, " - kreslení mapy: \"%s\" ...", " - drawing the map: \"%s\" ...",
             " - Karte wird gezeichnet: \"%s\" ..."),
    // The card scan.
    text_row(kScanTitle, "Probíhá analýza záznamů ...", "Analysing tracklog records ...",
             "Fahrtaufzeichnungen werden analysiert ..."),
    text_row(kScanFolderText, " - písmeno vybrané jednotky: \"%s\"  ", " - selected drive letter: \"%s\"  ",
             " - ausgewähltes Laufwerk: \"%s\"  "),
    text_row(kScanFileText, " - analýza záznamu jízdy: \"%s\" ...", "- analysing tracklog record: \"%s\" ...",
             " - Analyse der Fahrtaufzeichnung: \"%s\" ..."),
    // The speed chart's title band.
    text_row(track::kSpeedChartTitle, " %s - Maximální rychlost: %s km/h", " %s - Maximum speed: %s km/h",
             " %s - Höchstgeschwindigkeit: %s km/h"),
    // Status line texts.
    text_row(track::kProcessingFileText, " - zpracování souboru: \"%s\" ...", " - processing file: \"%s\" ...",
             " - Verarbeitung der Datei: \"%s\" ..."),
    text_row(mail::kAttachingText, " - přidávání přílohy do e-mailu: \"%s\" ...",
             " - adding an attachment to the e-mail: \"%s\" ...", " - Anhang wird der E-Mail hinzugefügt: \"%s\" ..."),
    text_row(logbook::kLogbookExportDoneText, " - export záznamů do Knihy jízd (TXT) dokončen ...",
             " - export to the logbook (TXT) finished ...", " - Export ins Fahrtenbuch (TXT) abgeschlossen ..."),
    text_row(logbook::kCleanupSkippedDayFilesText, " - složka \"%s\" obsahuje denní GPS soubory, čištění vynecháno ...",
             " - the folder \"%s\" holds daily GPS files, clean-up skipped ...",
             " - der Ordner \"%s\" enthält tägliche GPS-Dateien, Bereinigung übersprungen ..."),
    text_row(logbook::kCleanupSkippedDriveText, " - složka \"%s\" je aktuální jednotka, čištění vynecháno ...",
             " - the folder \"%s\" is the current drive, clean-up skipped ...",
             " - der Ordner \"%s\" ist das aktuelle Laufwerk, Bereinigung übersprungen ..."),
    text_row(kml::kKmlExportDoneText, " - export záznamů do Google Earth (KML) dokončen ...",
             " - export to Google Earth (KML) finished ...", " - Export nach Google Earth (KML) abgeschlossen ..."),
    text_row(gpx::kGpxExportDoneText, " - export záznamů do GPX dokončen ...", " - export to GPX finished ...",
             " - Export nach GPX abgeschlossen ..."),
    text_row(mrp::kMrpVehicleAddedText, " - vozidlo bylo přidáno do databáze MRP ...",
             " - the vehicle was added to the MRP database ...",
             " - das Fahrzeug wurde der MRP-Datenbank hinzugefügt ..."),
    text_row(mrp::kMrpExportDoneText, " - export záznamů do MRP dokončen ...", " - export to MRP finished ...",
             " - Export nach MRP abgeschlossen ..."),
    text_row(stops::kGeocodingText, " - reverzní geocoding Google Maps: %s zastávka č.: %s ...",
             " - Google Maps reverse geocoding: %s stop no.: %s ...",
             " - Google-Maps-Rückwärtsgeocodierung: %s Stopp Nr.: %s ..."),
    text_row(kCancelledText, " - přerušeno uživatelem ...", " - cancelled by the user ...",
             " - vom Benutzer abgebrochen ..."),
    text_row(stops::kStopListDoneText, " - export seznamu zastávek dokončen ...",
             " - export of the list of stops finished ...", " - Export der Stoppliste abgeschlossen ..."),
    text_row(stops::kStopListDoneFailedText, " - export seznamu zastávek dokončen: %s ...",
             " - export of the list of stops finished: %s ...", " - Export der Stoppliste abgeschlossen: %s ..."),
    text_row(stops::kFailedLookupsText, "Adresu se nepodařilo zjistit u %s z %s zastávek (první příčina: %s)",
             "The address of %s of %s stops could not be found (first reason: %s)",
             "Die Adresse von %s der %s Haltepunkte wurde nicht gefunden (erster Grund: %s)"),
    text_row(html::kHtmlFinishedText, " - převod záznamů do HTML dokončen ...",
             " - conversion of the tracklogs to HTML finished ...",
             " - Umwandlung der Aufzeichnungen in HTML abgeschlossen ..."),
    text_row(mail::kSendingText, " - probíhá odesílání e-mailu na adresu: %s", " - sending the e-mail to: %s",
             " - E-Mail wird gesendet an: %s"),
    text_row(mail::kSendFailedText, " - chyba při odesílání e-mailu: %s", " - error sending the e-mail: %s",
             " - Fehler beim Senden der E-Mail: %s"),
    // Why a mail was not sent: the mail logic's texts, carried into the line above.
    text_row(mail::kNoRecipientText, "není zadána adresa příjemce (nastavení - adresa)",
             "no recipient address is given (setting - address)",
             "keine Empfängeradresse angegeben (Einstellung - Adresse)"),
    text_row(mail::kBadRecipientText, "adresa příjemce \"%s\" není platná (nastavení - adresa)",
             "the recipient address \"%s\" is not valid (setting - address)",
             "die Empfängeradresse \"%s\" ist ungültig (Einstellung - Adresse)"),
    text_row(mail::kNoSenderText, "není zadána adresa odesílatele (nastavení - sender)",
             "no sender address is given (setting - sender)",
             "keine Absenderadresse angegeben (Einstellung - Absender)"),
    text_row(mail::kBadSenderText, "adresa odesílatele \"%s\" není platná (nastavení - sender)",
             "the sender address \"%s\" is not valid (setting - sender)",
             "die Absenderadresse \"%s\" ist ungültig (Einstellung - Absender)"),
    text_row(mail::kMissingAttachmentText, "Chyba při vkládání přílohy!", "Error attaching the file!",
             "Fehler beim Anhängen der Datei!"),
    text_row(mail::kFileSentText, " - e-mail se souborem %s byl úspěšně odeslán ...",
             " - the e-mail with the file %s was sent successfully ...",
             " - die E-Mail mit der Datei %s wurde erfolgreich gesendet ..."),
    text_row(mail::kPagesSentText, " - e-mail s %s soubory byl úspěšně odeslán ...",
             " - the e-mail with %s files was sent successfully ...",
             " - die E-Mail mit %s Dateien wurde erfolgreich gesendet ..."),
    text_row(mail::kMailFleetTitle, "Posílání přehledu vozového parku e-mailem ...",
             "Sending the fleet overview by e-mail ...", "Fuhrparkübersicht wird per E-Mail gesendet ..."),
    text_row(mail::kFleetReportSentText, " - přehled vozového parku za měsíc %s byl úspěšně odeslán ...",
             " - the fleet overview for the month %s was sent successfully ...",
             " - die Fuhrparkübersicht für den Monat %s wurde erfolgreich gesendet ..."),
    text_row(fleet::kFleetTitle, "Přehled vozového parku ...", "Fleet ...", "Fuhrpark ..."),
    text_row(fleet::kFleetVehicleText, " - zpracování vozidla: %s ...", " - vehicle: %s ...", " - Fahrzeug: %s ..."),
    text_row(mail::kRecordsSentText, " - e-mail s %s GPS soubory (%s vynechaných) byl úspěšně odeslán ...",
             " - the e-mail with %s GPS files (%s skipped) was sent successfully ...",
             " - die E-Mail mit %s GPS-Dateien (%s übersprungen) wurde erfolgreich gesendet ..."),
    text_row(kImageFileText, " - ukládání souboru: \"%s\" ...", " - saving the file: \"%s\" ...",
             " - Datei wird gespeichert: \"%s\" ..."),
    text_row(kImageSavedText, " - obraz jednotky uložen do: \"%s\" ...", " - drive image saved to: \"%s\" ...",
             " - Laufwerksabbild gespeichert in: \"%s\" ..."),
    text_row(kImageIncompleteText, " - obraz jednotky neúplný, neuložené soubory: %s, složka: \"%s\" !!!",
             " - drive image incomplete, files not saved: %s, folder: \"%s\" !!!",
             " - Laufwerksabbild unvollständig, nicht gespeicherte Dateien: %s, Ordner: \"%s\" !!!"),
    text_row(kUnavailableDriveText, " - jednotka: \"%s\"  není dostupná !!!", " - drive: \"%s\"  is not available !!!",
             " - Laufwerk: \"%s\"  ist nicht verfügbar !!!"),
    text_row(kDeleteFileText, " - mazání souboru: \"%s\" ...", " - deleting the file: \"%s\" ...",
             " - Datei wird gelöscht: \"%s\" ..."),
    // The export menus' message boxes and save dialogs.
    text_row(html::kNoHtmlDaysText, "Žádné vybrané jízdy !!!", "No tracks selected !!!", "Keine Fahrten ausgewählt !!!"),
    {"msg_mrp_not_found", {mrp::kTablesNotFound, "Databáze MRP nebyly nalezeny !!!",
                           "The MRP databases were not found !!!", "Die MRP-Datenbanken wurden nicht gefunden !!!"}},
    text_row(stops::kStopListFileText, "Chyba přístupu k souboru !!!\r\nZavřete EXCEL, pokud je otevřený.",
             "File access error !!!\r\nClose EXCEL if it is open.",
             "Fehler beim Dateizugriff !!!\r\nSchließen Sie EXCEL, falls es geöffnet ist."),
    {"dlg_logbook_files", {"Súbory pre Knihu Jázd (*.TXT)|*.TXT", "Soubory pro Knihu jízd (*.TXT)|*.TXT",
                           "Logbook files (*.TXT)|*.TXT", "Fahrtenbuch-Dateien (*.TXT)|*.TXT"}},
    {"dlg_kml_files", {"Súbory pre Google Earth (*.KML)|*.KML", "Soubory pro Google Earth (*.KML)|*.KML",
                       "Google Earth files (*.KML)|*.KML", "Google-Earth-Dateien (*.KML)|*.KML"}},
    {"dlg_csv_files", {"Textové hodnoty s oddeľovačom (*.CSV)", "Textové hodnoty s oddělovačem (*.CSV)",
                       "Delimited text values (*.CSV)", "Textwerte mit Trennzeichen (*.CSV)"}},
    // Settings the fleet and the journal's suggestions read.
    text_row(kBadWorkHours, "Neplatná pracovní doba JournalWorkHours: \"%s\" (například \"Mon-Fri 07:00-18:00\")",
             "Invalid working hours JournalWorkHours: \"%s\" (for example \"Mon-Fri 07:00-18:00\")",
             "Ungültige Arbeitszeit JournalWorkHours: \"%s\" (zum Beispiel \"Mon-Fri 07:00-18:00\")"),
};

}  // namespace

// Gives callers a read-only view of the whole table in declaration order. The array is static
// constexpr, so the span never outlives its data.
std::span<const CaptionRow> frm_main_run_time() { return kRows; }

}  // namespace tripdesk::app::translations
