/*
 * Holds the program's translated texts in four language columns and looks them up by window and
 * control name or by text constant. Each table row pairs a control name (or a TextId constant)
 * with its Slovak, Czech, English and German cells. window_tables gathers each window's rows,
 * joining the tables here with tables from translations. The lookups search those rows in order
 * and fall back to the Slovak cell when a language's cell is null. Language numbers run from 1 to
 * kLanguageCount, one above the zero-based column index. The count line's string slots come
 * separately, through lng_ReloadStrings.
 */
#include "app/languages.h"

#include "app/card_image.h"
#include "app/day_file_delete.h"
#include "app/translations/tables.h"
#include "device/identification.h"
#include "export/mail/oauth_error.h"
#include "store/store_notices.h"

#include <vector>

namespace tripdesk::app {

// The languages' names in column order, so position i belongs to language number i + 1.
const std::array<const char*, kLanguageCount> kLanguageNames = {
    "Slovensky", "Čeština", "English [international]", "Deutch"};

// Maps the stored setting, which counts from 0, to a language number, which counts from 1.
// Example: setting 2 gives number 3, the English column. A negative or too large setting gives
// kSlovak instead of an index past the tables.
int language_number_from_setting(int language_setting) {
    if (language_setting < 0 || language_setting >= kLanguageCount) return kSlovak;
    return language_setting + 1;
}

namespace {

using Cells = std::array<const char*, kLanguageCount>;

// Slovak, Czech, English, German; in StringSlot order.
constexpr std::array<Cells, kStringSlotCount> kStringSlots = {{
    Cells{"- vymeniteľný disk:", "- výměnný disk:", "- removable drive:", "- Wechseldatenträger:"},  // vyp00
    Cells{"- virtuálny disk:", "- virtuální disk:", "- virtual drive: ", "- virtuelles Laufwerk:"},  // vyp01
    Cells{"Počet záznamov:", "Počet záznamů :", "Number of records:", "Aufnahmeanzahl:"},  // vyp03
    Cells{"vybraných:", "vybraných :", "selected:", "ausgewählt:"},  // vyp04
    Cells{"- sieťový disk:", "- síťový disk:", "- network drive:", "- Netzlaufwerk:"},  // vyp05
    Cells{"Dátum:", "Datum:", "Date:", "Datum:"},  // tab00
    Cells{"Súbor:", "Soubor:", "Filename:", "Datei:"},  // tab01
    Cells{"Vozidlo:", "Vozidlo:", "Vehicle:", "Fahrzeug:"},  // tab02
    Cells{"Prejdené:", "Ujeto:", "Length:", "Strecke:"},  // tab03
    Cells{"Max rých.:", "Max rych.:", "Max speed:", "Max. Geschw.:"},  // tab04
    Cells{"Poznámka:", "Poznámka:", "Note:", "Notiz:"},  // tab05
    Cells{" - vložte pamäťovú kartu do čítačky a zvoľte písmeno jednotky ...", " - vložte paměťovou kartu do čtečky a zvolte písmeno jednotky ...", " - insert memory card and select drive letter ...", " - Speicherkarte in das Lesegerät einlegen und Laufwerk wählen ..."},  // bar00
    Cells{" - generovanie tachografu pre:", " - generování tachografu pro:", " - generating tachograph for:", " - Tachograph wird erstellt für:"},  // bar01
    Cells{"hotovo", "hotovo", "ready", "fertig"},  // bar02
    Cells{"(prebieha analýza disku ...)", "(probíhá analýza disku ...)", "(analysing drive)", "(Laufwerk wird analysiert ...)"},  // bar05
}};

// The main window's rows, found by control name. A name with a suffix after a colon, such as
// btn_mapa:hint, is its own row and is looked up by that whole text, so a control's caption and
// hint stay apart. Rows whose Slovak cell is a named constant (kNothingSelectedText,
// kDeleteQuestion, the store:: and image constants) take the Slovak wording from the code that
// shows it. The Slovak column and those messages therefore share one definition.
constexpr CaptionRow kMainCaptions[] = {
    {"btn_prerus", {"Zrušiť", "Zrušit", "Cancel", "Abbrechen"}},
    {"chk_aktmes", {"zobrazovať len aktuálny mesiac ...", "zobrazovat pouze aktuální měsíc ...", "show only selected month ...", "Abbilden nur zeitnahe Monat..."}},
    {"Label1", {"Súkromné:", "Soukromé:", "Private:", "Private:"}},
    {"Label2", {"Celkom:", "Celkem :", "Total:", "Vollständig:"}},
    {"Label3", {"Vybrané:", "Vybrané :", "Selected:", "Die ausgewählte:"}},
    {"lbl_inf00", {"Disk label:", "Označení disku :", "Disk label:", "Plattenspeicheretikett:"}},
    {"lbl_inf01", {"Free space:", "Volné místo :", "Free space:", "Freie Stelle:"}},
    {"lbl_inf02", {"Total space:", "Celková velikost :", "Total space:", "Völlige Größe:"}},
    {"lbl_inf03", {"Serial number:", "Sériové číslo :", "Serial number:", "Seriennummer:"}},
    {"lbl_inf04", {"File system:", "Souborový systém:", "File system:", "Dateisystem:"}},
    {"lbl_nadpis", {"Prehľad záznamov na pamäťovej karte:", "Přehled záznamů na paměťové kartě :", "List of tracklogs stored on memory card:", "Überschau Aufnahme an Speichern Karte:"}},
    {"lbl_pocjaz", {"Počet záznamov: 0 (vybraných: 0)", "Počet záznamů : 0 (vybraných : 0)", "Number of records: 0 (selected: 0)", "Aufnahmeanzahl: 0"}},
    {"men_grp00", {"Súbor", "Soubor", "File", "Datei"}},
    {"men_otimg", {"Otvoriť obraz jednoky", "Otevřít obraz jednotky", "Open drive image", "Eröffnen Anblick Einheiten"}},
    {"men_ulimg", {"Uložiť obraz jednoky", "Uložit obraz jednotky", "Save drive image", "Image Einheiten aufspeichern"}},
    {"men_zmaz", {"Vymazať vybrané súbory", "Smazat vybrané soubory", "Delete selected files", "Ausgewählte Dateien löschen"}},
    {"men_dlr4470", {"Import dát z DLR4470", "Import dat z DLR4470", "Import data from DLR4470", "Datenimport aus DLR4470"}},
    {"men_konec", {"Ukončiť program", "Ukončit program", "Exit program", "Programm beenden"}},
    {"men_grp10", {"Jazdy", "Jízdy", "Tracks", "Fahrten"}},
    {"men_expkj", {"Exportovať vybrané do KJ", "Exportovat vybrané do KJ", "Export selected to KJ", "Die ausgewählte exportieren in FB"}},
    {"men_expkml", {"Exportovať vybrané do KML", "Exportovat vybrané do KML", "Export selected to KML", "Die ausgewählte exportieren in KML"}},
    {"men_expgpx", {"Exportovať vybrané do GPX", "Exportovat vybrané do GPX", "Export selected to GPX", "Ausgewählte nach GPX exportieren"}},
    {"men_exmrp", {"Exportovať vybrané do MRP", "Exportovat vybrané do MRP", "Export selected to MRP", "Ausgewählte nach MRP exportieren"}},
    {"men_zobMAP", {"Zobraziť jazdy v Google MAPS", "Zobrazit jízdy v Google MAPS", "Show tracks in Google MAPS", "Fahrten in Google MAPS anzeigen"}},
    {"men_gmapskj", {"Zoznam zastavení cez GMAPS", "Seznam zastávek přes GMAPS", "List of stops via GMAPS", "Liste der Stopps über GMAPS"}},
    {"men_email", {"Poslať vybrané jazdy emailom", "Poslat vybrané jízdy e-mailem", "Send selected tracks by e-mail", "Ausgewählte Fahrten per E-Mail senden"}},
    {"men_dennik", {"Denník jázd ...", "Deník jízd ...", "Trip journal ...", "Fahrtenbuch ..."}},
    {"men_vozpark", {"Vozový park ...", "Vozový park ...", "Fleet ...", "Fuhrpark ..."}},
    {"men_mapa", {"Mapa jázd", "Mapa jízd", "Trip map", "Fahrtenkarte"}},
    {"btn_mapa:hint", {"Zobraziť alebo skryť mapu vybraných jázd (F10)", "Zobrazit nebo skrýt mapu vybraných jízd (F10)",
                       "Show or hide the map of the selected tracks (F10)",
                       "Karte der ausgewählten Fahrten ein- oder ausblenden (F10)"}},
    {"men_selall", {"Vybrať všetky jazdy", "Vybrat všechny jízdy", "Select all tracks", "Alle Fahrten auswählen"}},
    {"men_selnon", {"Zrušiť výber jázd", "Zrušit výběr jízd", "Cancel selection", "Auswahl Fahrt stornieren"}},
    {"men_gpr20", {"Možnosti", "Možnosti", "Options", "Optionen"}},
    {"men_presuk", {"Prehľad súkromných jázd", "Přehled soukromých jízd", "Private trips overview", "Übersicht der Privatfahrten"}},
    {"men_nmea", {"Analýza GPS záznamu", "Analýza GPS záznamu", "GPS record analysis", "Analyse der GPS-Aufzeichnung"}},
    {"men_setexp", {"Nastavenia exportu záznamov", "Nastavení exportu záznamů", "Tracklog export settings", "Exporteinstellungen"}},
    {"men_setprg", {"Ostatné nastavenia programu", "Ostatní nastavení programu", "Other program settings", "Weitere Programmeinstellungen"}},
    {"men_grp30", {"Nástroje", "Nástroje", "Tools", "Aktionen"}},
    {"men_run1", {"Spustiť program Kniha Jázd", "Spustit program Kniha jízd", "Run the logbook program", "Fahrtenbuch-Programm starten"}},
    {"men_run2", {"Spustiť program Google Earth", "Spustit program Google Earth", "Run Google Earth", "Google Earth starten"}},
    {"men_readsn", {"Identifikácia zariadenia", "Identifikace zařízení ", "Read serial number", "Gerätidentifikation"}},
    {"men_aktufw", {"Aktualizácia firmwaru", "Aktualizace firmware", "Firmware upgrade", "Firmware Aktualisierung "}},
    {"men_format", {"Formátovať pamäťovú kartu", "Formátovat paměťovou kartu", "Format memory card", "Speicherkarte formatieren"}},
    {"men_grp40", {"Pomoc", "Pomoc", "Help", "Hilfe"}},
    {"men_aktu", {"Skontrolovať verziu", "Aktualizace", "Actualisation", "Aktualisierung"}},
    {"men_oprg", {"O programe ...", "O programu ...", "About ...", "Über Programm..."}},
    // Hints of the controls that show no word of their own.
    {"img_drvico:hint", {"Obnoviť zoznam jednotiek", "Obnovit seznam jednotek", "Refresh the drive list",
                         "Laufwerksliste aktualisieren"}},
    {"cal_month:hint", {"Kliknutím vyberiete deň, Shift+kliknutím rozsah dní",
                        "Kliknutím vyberete den, Shift+kliknutím rozsah dnů",
                        "Click to pick a day, Shift+click to pick a range of days",
                        "Klick wählt einen Tag, Umschalt+Klick einen Bereich von Tagen"}},
    // Texts the main window and its menu handlers show.
    {"msg_nothing_selected", {kNothingSelectedText, "Žádné vybrané soubory !!!", "No files selected !!!",
                              "Keine Dateien ausgewählt !!!"}},
    {"msg_delete_question", {kDeleteQuestion, "Opravdu smazat vybrané soubory?\r\rTATO DATA BUDOU ÚPLNĚ SMAZÁNA !!!",
                             "Really delete the selected files?\r\rTHIS DATA WILL BE DELETED COMPLETELY !!!",
                             "Ausgewählte Dateien wirklich löschen?\r\rDIESE DATEN WERDEN VOLLSTÄNDIG GELÖSCHT !!!"}},
    {"msg_delete_failed", {"Tieto súbory sa nepodarilo zmazať:", "Tyto soubory se nepodařilo smazat:",
                           "These files could not be deleted:", "Diese Dateien konnten nicht gelöscht werden:"}},
    {"msg_image_update", {kImageUpdateQuestion, "Aktualizovat existující obraz jednotky?",
                          "Update the existing drive image?", "Vorhandenes Laufwerksabbild aktualisieren?"}},
    {"bar_image_cancelled", {kImageSaveCancelledText, " - ukládání obrazu jednotky přerušeno ...",
                             " - saving the drive image cancelled ...",
                             " - Speichern des Laufwerksabbilds abgebrochen ..."}},
    {"msg_image_failed", {"Tieto súbory sa nepodarilo uložiť do obrazu jednotky:",
                          "Tyto soubory se nepodařilo uložit do obrazu jednotky:",
                          "These files could not be saved to the drive image:",
                          "Diese Dateien konnten nicht im Laufwerksabbild gespeichert werden:"}},
    {"dlg_image_folder", {"Vyberte priečinok s obrazom jednotky:", "Vyberte složku s obrazem jednotky:",
                          "Choose the folder of the drive image:", "Ordner mit dem Laufwerksabbild wählen:"}},
    // A message kept back before any connection; %1 the unusable address.
    {"msg_mail_no_recipient", {"Email sa neodoslal: nie je zadaná adresa príjemcu.\nZadajte ju v nastaveniach programu.",
                               "E-mail nebyl odeslán: není zadána adresa příjemce.\nZadejte ji v nastavení programu.",
                               "The e-mail was not sent: no recipient address is set.\nEnter it in the program settings.",
                               "Die E-Mail wurde nicht gesendet: keine Empfängeradresse angegeben.\n"
                               "Geben Sie sie in den Programmeinstellungen ein."}},
    {"msg_mail_bad_recipient", {"Email sa neodoslal: adresa príjemcu \"%1\" nie je platná.\nOpravte ju v nastaveniach programu.",
                                "E-mail nebyl odeslán: adresa příjemce \"%1\" není platná.\nOpravte ji v nastavení programu.",
                                "The e-mail was not sent: the recipient address \"%1\" is not valid.\n"
                                "Correct it in the program settings.",
                                "Die E-Mail wurde nicht gesendet: die Empfängeradresse \"%1\" ist ungültig.\n"
                                "Korrigieren Sie sie in den Programmeinstellungen."}},
    {"msg_mail_no_sender", {"Email sa neodoslal: nie je zadaná adresa odosielateľa.\nZadajte ju v nastaveniach programu.",
                            "E-mail nebyl odeslán: není zadána adresa odesílatele.\nZadejte ji v nastavení programu.",
                            "The e-mail was not sent: no sender address is set.\nEnter it in the program settings.",
                            "Die E-Mail wurde nicht gesendet: keine Absenderadresse angegeben.\n"
                            "Geben Sie sie in den Programmeinstellungen ein."}},
    {"msg_mail_bad_sender", {"Email sa neodoslal: adresa odosielateľa \"%1\" nie je platná.\nOpravte ju v nastaveniach programu.",
                             "E-mail nebyl odeslán: adresa odesílatele \"%1\" není platná.\nOpravte ji v nastavení programu.",
                             "The e-mail was not sent: the sender address \"%1\" is not valid.\n"
                             "Correct it in the program settings.",
                             "Die E-Mail wurde nicht gesendet: die Absenderadresse \"%1\" ist ungültig.\n"
                             "Korrigieren Sie sie in den Programmeinstellungen."}},
    // %1 failed, %2 asked, %3 the first failure's reason.
    {"msg_lookups_failed", {"Adresu sa nepodarilo zistiť pri %1 z %2 zastavení.\nPrvá príčina: %3",
                            "Adresu se nepodařilo zjistit u %1 z %2 zastávek.\nPrvní příčina: %3",
                            "The address of %1 of %2 stops could not be found.\nFirst reason: %3",
                            "Die Adresse von %1 der %2 Haltepunkte wurde nicht gefunden.\nErster Grund: %3"}},
    // The database's condition, shown by the windows that use it (%1: SQLite's
    // message or the file, %2: the name it was moved aside under).
    {"msg_db_damaged", {store::kSlovakDamaged, "Databáze byla poškozená (%1), odložena je jako %2; začíná se nová.",
                        "The database was damaged (%1); it was moved aside as %2 and a new one started.",
                        "Die Datenbank war beschädigt (%1), sie wurde als %2 beiseitegelegt; eine neue beginnt."}},
    {"msg_db_damaged_kept", {store::kSlovakDamagedKept,
                             "Databáze je poškozená (%1) a nelze ji odložit; pokračuje se bez ní.",
                             "The database is damaged (%1) and cannot be moved aside; going on without it.",
                             "Die Datenbank ist beschädigt (%1) und lässt sich nicht beiseitelegen; es geht ohne "
                             "sie weiter."}},
    {"msg_db_read_only", {store::kSlovakReadOnly, "Změny se neukládají: do složky databáze nelze zapisovat (%1).",
                          "Changes are not saved: the database folder cannot be written (%1).",
                          "Änderungen werden nicht gespeichert: der Ordner der Datenbank ist schreibgeschützt (%1)."}},
    {"msg_db_newer_version", {store::kSlovakNewerVersion,
                              "Změny se neukládají: databázi %1 zapsala novější verze programu.",
                              "Changes are not saved: %1 was written by a newer version of the program.",
                              "Änderungen werden nicht gespeichert: die Datenbank %1 stammt von einer neueren "
                              "Programmversion."}},
    {"msg_db_cannot_open", {store::kSlovakCannotOpen, "Změny se neukládají: databázi nelze otevřít (%1).",
                            "Changes are not saved: the database cannot be opened (%1).",
                            "Änderungen werden nicht gespeichert: die Datenbank lässt sich nicht öffnen (%1)."}},
    // %1 when (UTC), %2 the damaged file, %3 the rows saved of each table.
    {"msg_db_recovered",
     {store::kSlovakRecovered,
      "Databáze byla obnovena %1 UTC z poškozeného souboru %2; zachráněné řádky: %3. Zpráva se zobrazuje, dokud ji "
      "nepotvrdíte (v okně Deník jízd nebo příkazem tripdesk journal recovery --acknowledge).",
      "The database was recovered at %1 UTC from the damaged file %2; rows saved: %3. This message shows until you "
      "acknowledge it (in the trip journal window or with tripdesk journal recovery --acknowledge).",
      "Die Datenbank wurde am %1 UTC aus der beschädigten Datei %2 wiederhergestellt; gerettete Zeilen: %3. Die "
      "Meldung erscheint, bis Sie sie bestätigen (im Fenster Fahrtenbuch oder mit tripdesk journal recovery "
      "--acknowledge)."}},
    // %1 what, %2 saved, %3 lost.
    {"msg_db_recovered_table", {store::kSlovakRecoveredTable, "%1 %2 (ztracené: %3)", "%1 %2 (lost: %3)",
                                "%1 %2 (verloren: %3)"}},
    {"msg_db_lost_unknown", {store::kSlovakLostUnknown, "nezjištěno", "unknown", "unbekannt"}},
    {"msg_db_table_drivers", {store::kSlovakTableDrivers, "jména řidičů", "driver names", "Fahrernamen"}},
    {"msg_db_table_odometer", {store::kSlovakTableOdometer, "stavy tachometru", "odometer readings",
                               "Kilometerstände"}},
    {"msg_db_table_trips", {store::kSlovakTableTrips, "poznámky k jízdám", "trip notes", "Fahrtnotizen"}},
    {"msg_db_table_addresses", {store::kSlovakTableAddresses, "zjištěné adresy", "addresses found", "gefundene Adressen"}},
    // %1 the database file (and %2 the reason): the journal is not made.
    {"msg_db_in_use", {store::kSlovakInUse,
                       "Databázi %1 právě používá jiný program; deník se nevytváří, aby nechyběly uložené údaje.",
                       "Another program is using the database %1; the journal is not made, so that no stored "
                       "entry is missing.",
                       "Ein anderes Programm verwendet die Datenbank %1; das Fahrtenbuch wird nicht erstellt, damit "
                       "keine gespeicherten Angaben fehlen."}},
    {"msg_db_unreadable", {store::kSlovakUnreadable,
                           "Databázi %1 nelze číst (%2); deník se nevytváří, aby nechyběly uložené údaje.",
                           "The database %1 cannot be read (%2); the journal is not made, so that no stored entry "
                           "is missing.",
                           "Die Datenbank %1 lässt sich nicht lesen (%2); das Fahrtenbuch wird nicht erstellt, "
                           "damit keine gespeicherten Angaben fehlen."}},
    {"msg_db_cache_not_saved", {store::kSlovakCacheNotSaved, "Zjištěné adresy se neuložily do databáze (%1).",
                                "The addresses found were not kept in the database (%1).",
                                "Die gefundenen Adressen wurden nicht in der Datenbank gespeichert (%1)."}},
    // A file of the installation is missing or unusable; "%s" is its path.
    {"msg_missing_program_file",
     {"Súbor programu chýba alebo sa nedá použiť: \"%s\". "
      "Nainštalujte program znova: sudo apt install --reinstall marvek7-tripdesk",
      "Soubor programu chybí nebo jej nelze použít: \"%s\". "
      "Nainstalujte program znovu: sudo apt install --reinstall marvek7-tripdesk",
      "A file of the program is missing or cannot be used: \"%s\". "
      "Install the program again: sudo apt install --reinstall marvek7-tripdesk",
      "Eine Datei des Programms fehlt oder ist nicht verwendbar: \"%s\". "
      "Installieren Sie das Programm neu: sudo apt install --reinstall marvek7-tripdesk"}},
};

// The about window's rows. The lbl_zdroje cells carry HTML anchor markup rather than plain text.
constexpr CaptionRow kAboutCaptions[] = {
    {"Tfrm_about", {"Informácie o programe", "O programu", "About", "Über das Programm"}},
    {"btn_zatvor", {"Zatvoriť", "Zavřít", "Close", "Schließen"}},
    {"lbl_verziacap", {"Verzia:", "Verze:", "Version:", "Version:"}},
    {"lbl_zdroje",
     {"Názvy obcí bez pripojenia: <a href=\"https://www.geonames.org/\">GeoNames</a>, licencia "
      "<a href=\"https://creativecommons.org/licenses/by/4.0/\">CC BY 4.0</a>",
      "Názvy obcí bez připojení: <a href=\"https://www.geonames.org/\">GeoNames</a>, licence "
      "<a href=\"https://creativecommons.org/licenses/by/4.0/\">CC BY 4.0</a>",
      "Town names offline: <a href=\"https://www.geonames.org/\">GeoNames</a>, licence "
      "<a href=\"https://creativecommons.org/licenses/by/4.0/\">CC BY 4.0</a>",
      "Ortsnamen offline: <a href=\"https://www.geonames.org/\">GeoNames</a>, Lizenz "
      "<a href=\"https://creativecommons.org/licenses/by/4.0/\">CC BY 4.0</a>"}},
};

// The export settings' format captions; each has a shadow label (name + "s").
constexpr Cells kSetexpKjFormat = {"Formát pre Knihu Jázd (Speedy, Autoplan, Autopark):",
                                   "Formát pro Knihu jízd (Speedy, Autoplan, Autopark):",
                                   "Logbook format (Speedy, Autoplan, Autopark):",
                                   "Fahrtenbuch-Format (Speedy, Autoplan, Autopark):"};
// Shared by lbl_vyp1 and its shadow lbl_vyp1s, so both labels show the same wording in every
// language.
constexpr Cells kSetexpKmlFormat = {"Formát KML (Google Earth):", "Formát KML (Google Earth) :",
                                    "Google Earth file format:", "Google-Earth-Dateiformat (KML):"};
// One set of cells for all four chk_mail check boxes of the export settings.
constexpr Cells kSetexpMailCopy = {"kópia na email", "kopie na email", "copy by e-mail", "Kopie per E-Mail"};

// The hint of every folder chooser ("...") of the export settings.
constexpr Cells kSetexpChooseFolder = {"Vybrať priečinok ...", "Vybrat složku ...", "Choose the folder ...",
                                       "Ordner wählen ..."};

// The export settings window's rows. The shared Cells constants appear under several control
// names, and each name is still a row of its own. window_text returns the first row whose name
// matches, so a control name entered twice would leave the later row unreachable. A new row can go
// anywhere in the table.
constexpr CaptionRow kSetexpCaptions[] = {
    {"Tfrm_setexp", {"Nastavenia pre export záznamov", "Nastavení exportu záznamů", "Tracklog export settings:",
                     "Tracklog export settings:"}},
    {"btn_ulozit", {"Obnoviť pôvodné nastavenia programu ...", "Obnovit tovární nastavení ...",
                    "Reset to default settings ...", "Reset to default settings ..."}},
    {"btn_zatvor", {"Zatvoriť", "Zavřít", "Close", "Close"}},
    {"lbl_vyp0", kSetexpKjFormat},
    {"lbl_vyp0s", kSetexpKjFormat},
    {"lbl_vyp1", kSetexpKmlFormat},
    {"lbl_vyp1s", kSetexpKmlFormat},
    {"lbl_vyp2", {"Databázy Knihy Jázd MRP:", "Databáze Knihy jízd MRP:", "MRP logbook databases:",
                  "MRP-Fahrtenbuchdatenbanken:"}},
    {"lbl_vyp3", {"Formát HTML a CSV (Google Maps):", "Formát HTML a CSV (Google Maps):",
                  "HTML and CSV format (Google Maps):", "HTML- und CSV-Format (Google Maps):"}},
    {"chk_mail0", kSetexpMailCopy},
    {"chk_mail1", kSetexpMailCopy},
    {"chk_mail2", kSetexpMailCopy},
    {"lbl_zast2pozn", {"<= min. zastavenie", "<= min. zastávka", "<= min. stop", "<= min. Halt"}},
    {"lbl_posuncap", {"Posunúť GPS čas pri prevode (letný/zimný):", "Posunout čas GPS při převodu (letní/zimní):",
                      "Shift GPS time on conversion (summer/winter):",
                      "GPS-Zeit bei der Umwandlung verschieben (Sommer/Winter):"}},
    {"chk_sluz", {"ignorovať súkromné jazdy", "ignorovat soukromé jízdy", "ignore private trips",
                  "Privatfahrten ignorieren"}},
    {"chk_krat", {"ignorovať jazdy kratšie ako 300m", "ignorovat jízdy kratší než 300m", "ignore trips shorter than 300m",
                  "Fahrten unter 300m ignorieren"}},
    {"msg_reset", {"Všetky aktuálne nastavenia budú prepísané ...\nSkutočne si prajete obnoviť pôvodné nastavenia ?",
                   "Všechna aktuální nastavení budou přepsána ...\nOpravdu si přejete obnovit tovární nastavení ?",
                   "All current settings will be overwritten ...\nDo you really want to reset to default settings ?",
                   "Alle aktuellen Einstellungen werden überschrieben ...\nWirklich die Standardeinstellungen "
                   "wiederherstellen ?"}},
    {"lbl_vyp4", {"Formát GPX (mapové a GPS programy):", "Formát GPX (mapové a GPS programy):",
                  "GPX file format (map and GPS programs):", "GPX-Format (Karten- und GPS-Programme):"}},
    {"chk_mail3", kSetexpMailCopy},
    {"chk_gpxsukr", {"vynechať súkromné jazdy", "vynechat soukromé jízdy", "leave out private trips",
                     "Privatfahrten weglassen"}},
    // The base map of the HTML pages (export/ui/map_tiles_box.cpp).
    {"lbl_tiles", {"Mapový podklad stránok HTML (bez kľúča Google Maps):",
                   "Mapový podklad stránek HTML (bez klíče Google Maps):",
                   "Base map of the HTML pages (without a Google Maps key):",
                   "Kartengrundlage der HTML-Seiten (ohne Google-Maps-Schlüssel):"}},
    {"rad_tiles0", {"OpenStreetMap (štandardné dlaždice)", "OpenStreetMap (standardní dlaždice)",
                    "OpenStreetMap (standard tiles)", "OpenStreetMap (Standardkacheln)"}},
    {"rad_tiles1", {"žiadny: iba náčrt trasy", "žádný: jen náčrt trasy", "none: sketch only",
                    "keine: nur Streckenskizze"}},
    {"rad_tiles2", {"vlastná šablóna:", "vlastní šablona:", "custom template:", "eigene Vorlage:"}},
    {"lbl_tilesbad", {"Šablóna musí začínať http:// alebo https:// a obsahovať {z}, {x} a {y} (inak iba {s}, {r}, {key}).",
                      "Šablona musí začínat http:// nebo https:// a obsahovat {z}, {x} a {y} (jinak jen {s}, {r}, {key}).",
                      "The template must begin with http:// or https:// and hold {z}, {x} and {y} (otherwise only {s}, {r}, {key}).",
                      "Die Vorlage muss mit http:// oder https:// beginnen und {z}, {x} und {y} enthalten (sonst nur {s}, {r}, {key})."}},
    // Hints of the controls that show no word of their own.
    {"scr_pres0:hint", {"Rozlíšenie exportu do Knihy jázd: najmenšia vzdialenosť medzi zapísanými bodmi",
                        "Rozlišení exportu do Knihy jízd: nejmenší vzdálenost mezi zapsanými body",
                        "Logbook export resolution: the shortest distance between written points",
                        "Auflösung des Fahrtenbuch-Exports: kleinster Abstand zwischen geschriebenen Punkten"}},
    {"scr_pres1:hint", {"Rozlíšenie exportu KML: najmenšia vzdialenosť medzi bodmi trasy",
                        "Rozlišení exportu KML: nejmenší vzdálenost mezi body trasy",
                        "KML export resolution: the shortest distance between track points",
                        "Auflösung des KML-Exports: kleinster Abstand zwischen Streckenpunkten"}},
    {"scr_pres2:hint", {"Rozlíšenie exportu HTML: najmenšia vzdialenosť medzi bodmi trasy",
                        "Rozlišení exportu HTML: nejmenší vzdálenost mezi body trasy",
                        "HTML export resolution: the shortest distance between track points",
                        "Auflösung des HTML-Exports: kleinster Abstand zwischen Streckenpunkten"}},
    {"scr_zast2:hint", {"Najkratšie zastavenie, ktoré ukáže mapa a zoznam zastavení",
                        "Nejkratší zastávka, kterou ukáže mapa a seznam zastávek",
                        "The shortest stop that the map and the stop list show",
                        "Kürzester Halt, den die Karte und die Liste der Stopps zeigen"}},
    {"btn_updown:hint", {"Posun času pri prevode do MRP, po pol hodinách", "Posun času při převodu do MRP, po půl hodinách",
                         "Time shift of the MRP conversion, in half hours",
                         "Zeitverschiebung der MRP-Umwandlung, in halben Stunden"}},
    {"btn_dir0:hint", kSetexpChooseFolder},
    {"btn_dir1:hint", kSetexpChooseFolder},
    {"btn_dir2:hint", kSetexpChooseFolder},
    {"btn_dir3:hint", kSetexpChooseFolder},
    {"btn_dir4:hint", kSetexpChooseFolder},
    {"lbl_tilesattr", {"Autori mapy:", "Autoři mapy:", "Map attribution:", "Quellenangabe der Karte:"}},
    {"lbl_tileskey", {"Kľúč zdroja mapy ({key}):", "Klíč zdroje mapy ({key}):", "Tile source key ({key}):",
                      "Kartenschlüssel ({key}):"}},
    {"lbl_tileskeypozn", {"Kľúč sa zapíše do stránok, ktoré sa môžu posielať e-mailom.",
                          "Klíč se zapíše do stránek, které se mohou posílat e-mailem.",
                          "The key is written into the pages, which may be sent by e-mail.",
                          "Der Schlüssel steht in den Seiten, auch in E-Mails."}},
    // The tabs, and the pages of the journal, the fleet and the map (export/ui/frm_setexp_pages.cpp).
    {"tab_export", {"Exporty", "Exporty", "Exports", "Exporte"}},
    {"tab_dennik", {"Denník jázd", "Deník jízd", "Trip journal", "Fahrtenbuch"}},
    {"tab_flotila", {"Vozový park", "Vozový park", "Fleet", "Fuhrpark"}},
    {"tab_mapa", {"Mapa", "Mapa", "Map", "Karte"}},
    {"lbl_vyp5", {"Denník jázd (súbory PDF a CSV):", "Deník jízd (soubory PDF a CSV):", "Trip journal (PDF and CSV files):",
                  "Fahrtenbuch (PDF- und CSV-Dateien):"}},
    {"btn_dir5:hint", kSetexpChooseFolder},
    {"lbl_pravidla", {"Pravidlá denníka:", "Pravidla deníku:", "Journal rules:", "Regeln des Fahrtenbuchs:"}},
    {"lbl_radius", {"Polomer miesta: koniec jazdy bližšie k miestu dostane jeho názov",
                    "Poloměr místa: konec jízdy blíže k místu dostane jeho název",
                    "Place radius: a trip end nearer to a place takes its name",
                    "Ortsradius: ein näheres Fahrtende erhält den Namen des Ortes"}},
    {"lbl_workhours", {"Pracovný čas (napr. Mon-Fri 07:00-18:00; Sat 08:00-12:00):",
                       "Pracovní doba (např. Mon-Fri 07:00-18:00; Sat 08:00-12:00):",
                       "Working hours (e.g. Mon-Fri 07:00-18:00; Sat 08:00-12:00):",
                       "Arbeitszeit (z. B. Mon-Fri 07:00-18:00; Sat 08:00-12:00):"}},
    {"lbl_workhoursbad", {"Pracovný čas sa nedá prečítať: dni Mon až Sun (rozsah Mon-Fri alebo zoznam Mon,Wed), "
                          "čas HH:MM-HH:MM, časti oddelené „;“.",
                          "Pracovní dobu nelze přečíst: dny Mon až Sun (rozsah Mon-Fri nebo seznam Mon,Wed), "
                          "čas HH:MM-HH:MM, části oddělené „;“.",
                          "The working hours cannot be read: days Mon to Sun (a range Mon-Fri or a list Mon,Wed), "
                          "time HH:MM-HH:MM, parts separated by \";\".",
                          "Die Arbeitszeit ist nicht lesbar: Tage Mon bis Sun (Bereich Mon-Fri oder Liste Mon,Wed), "
                          "Zeit HH:MM-HH:MM, Teile durch „;“ getrennt."}},
    {"lbl_timezone", {"Časové pásmo denníka, GPX a vozového parku (prázdne: pásmo systému):",
                      "Časové pásmo deníku, GPX a vozového parku (prázdné: pásmo systému):",
                      "Time zone of the journal, GPX and the fleet (empty: the system's zone):",
                      "Zeitzone von Fahrtenbuch, GPX und Fuhrpark (leer: die des Systems):"}},
    {"edt_timezone:placeholder", {"napr. Europe/Bratislava", "např. Europe/Prague", "e.g. Europe/London",
                                  "z. B. Europe/Berlin"}},
    {"lbl_timezonebad", {"Takéto časové pásmo systém nepozná (názov ako Europe/Bratislava).",
                         "Takové časové pásmo systém nezná (název jako Europe/Prague).",
                         "The system knows no such time zone (a name such as Europe/London).",
                         "Diese Zeitzone kennt das System nicht (ein Name wie Europe/Berlin)."}},
    {"lbl_lockdays", {"Dní po jazde, keď sa prázdne údaje ešte dopĺňajú bez opravy:",
                      "Dní po jízdě, kdy se prázdné údaje ještě doplňují bez opravy:",
                      "Days after a trip in which empty fields are completed without a correction:",
                      "Tage nach einer Fahrt, in denen leere Angaben ohne Korrektur ergänzt werden:"}},
    {"lbl_profile", {"Povinné údaje podľa krajiny:", "Povinné údaje podle země:", "Required fields by country:",
                     "Pflichtangaben nach Land:"}},
    {"profile_SK", {"Slovensko", "Slovensko", "Slovakia", "Slowakei"}},
    {"profile_CZ", {"Česko", "Česko", "Czechia", "Tschechien"}},
    {"profile_DE", {"Nemecko", "Německo", "Germany", "Deutschland"}},
    {"profile_AT", {"Rakúsko", "Rakousko", "Austria", "Österreich"}},
    {"lbl_firma", {"Firma v hlavičke denníka:", "Firma v záhlaví deníku:", "Company in the journal's header:",
                   "Firma im Kopf des Fahrtenbuchs:"}},
    {"lbl_company", {"Názov:", "Název:", "Name:", "Name:"}},
    {"lbl_companyid", {"IČO:", "IČO:", "Company ID:", "Firmennummer:"}},
    {"lbl_vyp6", {"Vozový park (mesačné prehľady):", "Vozový park (měsíční přehledy):", "Fleet (monthly reports):",
                  "Fuhrpark (Monatsberichte):"}},
    {"btn_dir6:hint", kSetexpChooseFolder},
    {"lbl_limity", {"Výnimky v prehľadoch:", "Výjimky v přehledech:", "Exceptions in the reports:",
                    "Ausnahmen in den Berichten:"}},
    {"lbl_speedlimit", {"Prekročenie rýchlosti: rýchlosť nad", "Překročení rychlosti: rychlost nad",
                        "Speeding: a speed above", "Geschwindigkeitsüberschreitung: schneller als"}},
    {"lbl_speedsecs", {"... trvajúca aspoň", "... trvající alespoň", "... lasting at least", "... mindestens für"}},
    {"lbl_gapdays", {"Medzera: viac dní bez záznamu ako", "Mezera: více dní bez záznamu než",
                     "Gap: more days without a record than", "Lücke: mehr Tage ohne Aufzeichnung als"}},
    {"lbl_privatekm", {"Súkromné km vozidla za mesiac najviac (0: bez limitu)",
                       "Soukromé km vozidla za měsíc nejvýše (0: bez limitu)",
                       "Private km of a vehicle a month at most (0: no limit)",
                       "Private km eines Fahrzeugs im Monat höchstens (0: ohne Grenze)"}},
    {"lbl_vyp7", {"Mapa v programe (panel mapy):", "Mapa v programu (panel mapy):", "The program's map (map pane):",
                  "Karte im Programm (Kartenbereich):"}},
    {"lbl_tilesfile", {"Balík dlaždíc offline (MBTiles), z ktorého mapa berie dlaždice najprv:",
                       "Balík dlaždic offline (MBTiles), ze kterého mapa bere dlaždice nejdříve:",
                       "Offline tile pack (MBTiles) the map takes its tiles from first:",
                       "Offline-Kachelpaket (MBTiles), aus dem die Karte zuerst Kacheln nimmt:"}},
    {"edt_tilesfile:placeholder", {"žiadny", "žádný", "none", "keines"}},
    {"btn_tilesfile:hint", {"Vybrať balík dlaždíc ...", "Vybrat balík dlaždic ...", "Choose the tile pack ...",
                            "Kachelpaket wählen ..."}},
    {"lbl_cachemb", {"Veľkosť vyrovnávacej pamäte stiahnutých dlaždíc:", "Velikost mezipaměti stažených dlaždic:",
                     "Size of the cache of downloaded tiles:", "Größe des Zwischenspeichers geladener Kacheln:"}},
    {"dlg_tilepack", {"Balíky dlaždíc (*.mbtiles)", "Balíky dlaždic (*.mbtiles)", "Tile packs (*.mbtiles)",
                      "Kachelpakete (*.mbtiles)"}},
};

// The sign-in's failures; the Slovak cells are the mail logic's own texts,
// which the command line prints. The settings window shows them, and the
// main window's status line when a mail fails for them.
constexpr CaptionRow kSignInFailureRows[] = {
    text_row(mail::kNotSignedInText,
             "K e-mailovému účtu ještě nejste přihlášeni. Přihlaste se: Možnosti → Ostatní nastavení programu → "
              "Přihlásit ..., nebo příkaz „tripdesk mail login“.",
             "You have not signed in to the mail account yet. Sign in: Options → Other program settings → "
              "Sign in ..., or the command \"tripdesk mail login\".",
             "Sie sind beim E-Mail-Konto noch nicht angemeldet. Anmelden: Optionen → Weitere Programmeinstellungen → "
              "Anmelden ..., oder der Befehl „tripdesk mail login“."),
    text_row(mail::kSignInExpiredText,
             "Přihlášení k e-mailovému účtu už neplatí (bylo odvoláno nebo vypršelo), přihlaste se znovu: Možnosti → "
              "Ostatní nastavení programu → Přihlásit ..., nebo příkaz „tripdesk mail login“.",
             "The sign-in to the mail account is no longer valid (revoked or expired), sign in again: Options → "
              "Other program settings → Sign in ..., or the command \"tripdesk mail login\".",
             "Die Anmeldung beim E-Mail-Konto gilt nicht mehr (widerrufen oder abgelaufen), bitte erneut anmelden: "
              "Optionen → Weitere Programmeinstellungen → Anmelden ..., oder der Befehl „tripdesk mail login“."),
    text_row(mail::kCodeExpiredText, "Platnost kódu vypršela dříve, než bylo přihlášení potvrzeno. Zkuste to znovu.",
             "The code expired before the sign-in was confirmed. Please try again.",
             "Der Code ist abgelaufen, bevor die Anmeldung bestätigt wurde. Bitte erneut versuchen."),
    text_row(mail::kSignInDeniedText, "Přihlášení bylo odmítnuto.", "The sign-in was refused.",
             "Die Anmeldung wurde abgelehnt."),
    text_row(mail::kSignInCancelledText, "Přihlášení bylo zrušeno.", "The sign-in was cancelled.",
             "Die Anmeldung wurde abgebrochen."),
    text_row(mail::kServiceRefusedText, "Služba přihlášení odmítla požadavek",
             "The sign-in service refused the request", "Der Anmeldedienst hat die Anfrage abgelehnt"),
    text_row(mail::kServiceConnectionText, "Spojení se službou přihlášení selhalo",
             "The connection to the sign-in service failed", "Die Verbindung zum Anmeldedienst ist fehlgeschlagen"),
    // A failure and what only the service or the settings can say about it.
    text_row(mail::kFailureWithDetailText, "%s: %s", "%s: %s", "%s: %s"),
    text_row(mail::kSignInSettingText, "Přihlášení chybí nastavení", "The sign-in lacks the setting",
             "Der Anmeldung fehlt die Einstellung"),
};

// The hint of both program choosers ("...") of the program settings.
constexpr Cells kSetprgChooseProgram = {"Vybrať program ...", "Vybrat program ...", "Choose the program ...",
                                        "Programm wählen ..."};

// The language chooser's caption and its shadow before a language applies:
// English, so that anyone can read it.
constexpr Cells kSetprgLanguagePrompt = {"Please select your language:", "Please select your language / zvolte jazyk:",
                                         "Please select your language:", "Please select your language / Sprache wählen:"};

// The program settings window's rows. The :design rows are separate entries, so looking up
// lbl_vyp00 gives the applied caption while lbl_vyp00:design gives the caption shown from
// construction. sign_in_wait takes two parts, %1 the address and %2 the code, and every language's
// cell uses them.
constexpr CaptionRow kSetprgCaptions[] = {
    {"Tfrm_setprg", {"Nastavenia programu", "Nastavení programu:", "Program settings:", "Programme bestellung:"}},
    {"btn_zatvor", {"Zatvoriť okno s nastaveniami programu ...", "Zavřít tohle okno ...", "Close this window ...",
                    "Dieses Fenster schließen ..."}},
    {"lbl_vyp00", {"Select language / vyberte jazyk:", "Select language / zvolte jazyk:", "Select language from list:",
                   "Select language / Sprache wählen:"}},
    {"lbl_vyp01", {"Select language / vyberte jazyk:", "Select language / zvolte jazyk:", "Select language from list:",
                   "Select language / Sprache wählen:"}},
    {"tab_program", {"Všeobecné", "Obecné", "General", "Allgemein"}},
    {"tab_email", {"Odosielanie emailov", "Odesílání e-mailů", "Sending e-mail", "E-Mail-Versand"}},
    {"tab_prihlasenie", {"Prihlásenie k pošte", "Přihlášení k poště", "Mail sign-in", "Mail-Anmeldung"}},
    {"lbl_dir1", {"Umiestnenie programu Kniha Jázd:", "Umístění programu Kniha jízd:", "Logbook program location:",
                  "Speicherort des Fahrtenbuch-Programms:"}},
    {"lbl_dir2", {"Umiestnenie programu Google Earth:", "Umístění programu Google Earth:",
                  "Google Earth program location:", "Speicherort von Google Earth:"}},
    {"btn_dir1:hint", kSetprgChooseProgram},
    {"btn_dir2:hint", kSetprgChooseProgram},
    {"lbl_maps", {"Kľúč registrovaného užívateľa Google Maps:", "Klíč registrovaného uživatele Google Maps:",
                  "Google Maps registered user key:", "Schlüssel des registrierten Google-Maps-Benutzers:"}},
    {"lbl_eml_smtp", {"- SMTP:", "- server SMTP:", "- SMTP server:", "- SMTP-Server:"}},
    {"lbl_eml_name", {"- meno:", "- jméno:", "- user name:", "- Benutzername:"}},
    {"lbl_eml_pass", {"- heslo:", "- heslo:", "- password:", "- Passwort:"}},
    {"lbl_eml_addr", {"- adresa:", "- adresa:", "- address:", "- Adresse:"}},
    {"lbl_eml_from", {"- sender:", "- odesílatel:", "- sender:", "- Absender:"}},
    {"lbl_eml_sign", {"- podpis:", "- podpis:", "- signature:", "- Signatur:"}},
    // Grey hints of the empty mail fields: what each one wants.
    {"eml_smtp:placeholder", {"server odchádzajúcej pošty, napr. smtp.firma.sk",
                              "server odchozí pošty, např. smtp.firma.cz", "outgoing mail server, e.g. smtp.company.com",
                              "Postausgangsserver, z. B. smtp.firma.de"}},
    {"eml_name:placeholder", {"prihlasovacie meno na serveri (často adresa)", "přihlašovací jméno na serveru (často adresa)",
                              "sign-in name on the server (often the address)",
                              "Anmeldename am Server (oft die Adresse)"}},
    {"eml_addr:placeholder", {"adresa príjemcu záznamov (viac adries oddeľte čiarkou)",
                              "adresa příjemce záznamů (více adres oddělte čárkou)",
                              "the records' recipient (separate several addresses by commas)",
                              "Empfänger der Aufzeichnungen (mehrere Adressen durch Kommas trennen)"}},
    {"eml_from:placeholder", {"adresa odosielateľa, napr. jazdy@firma.sk", "adresa odesílatele, např. jizdy@firma.cz",
                              "sender address, e.g. trips@company.com", "Absenderadresse, z. B. fahrten@firma.de"}},
    {"eml_sign:placeholder", {"meno pod textom emailu", "jméno pod textem e-mailu", "name below the mail's text",
                              "Name unter dem Text der E-Mail"}},
    // The connection to the SMTP server.
    {"lbl_eml_port", {"- port:", "- port:", "- port:", "- Port:"}},
    {"lbl_eml_secur", {"- zabezpečenie:", "- zabezpečení:", "- security:", "- Sicherheit:"}},
    {"secur_starttls", {"STARTTLS, povinne (port 25, 587)", "STARTTLS, povinně (port 25, 587)",
                        "STARTTLS, required (port 25, 587)", "STARTTLS, erforderlich (Port 25, 587)"}},
    {"secur_tls", {"TLS od začiatku spojenia (port 465)", "TLS od začátku spojení (port 465)",
                   "TLS from the start of the connection (port 465)", "TLS ab Verbindungsbeginn (Port 465)"}},
    {"secur_none", {"bez šifrovania (server v dôveryhodnej sieti)", "bez šifrování (server v důvěryhodné síti)",
                    "no encryption (server on a trusted network)", "ohne Verschlüsselung (Server im vertrauenswürdigen Netz)"}},
    {"lbl_secur_none", {"Pozor: heslo aj emaily idú k serveru nešifrované !!!",
                        "Pozor: heslo i emaily jdou k serveru nešifrovaně !!!",
                        "Warning: the password and the mails travel to the server unencrypted !!!",
                        "Achtung: Passwort und E-Mails gehen unverschlüsselt zum Server !!!"}},
    {"lbl_eml_cafile", {"- dôveryhodný certifikát (CA):", "- důvěryhodný certifikát (CA):", "- trusted certificate (CA):",
                        "- vertrauenswürdiges Zertifikat (CA):"}},
    {"btn_cafile:hint", {"Vybrať súbor s certifikátom ...", "Vybrat soubor s certifikátem ...",
                         "Choose the certificate file ...", "Zertifikatsdatei wählen ..."}},
    {"dlg_cafile", {"Certifikáty (*.pem *.crt *.cer)", "Certifikáty (*.pem *.crt *.cer)", "Certificates (*.pem *.crt *.cer)",
                    "Zertifikate (*.pem *.crt *.cer)"}},
    {"dlg_programs", {"Spustiteľné súbory (*)", "Spustitelné soubory (*)", "Executable files (*)",
                      "Ausführbare Dateien (*)"}},
    {"CheckBox1", {"ukladať nastavenie pri ukončení ...", "ukládat nastavení při ukončení ...", "save settings on exit ...",
                   "Einstellungen beim Beenden speichern ..."}},
    // What these controls show from the window's construction until a language applies.
    {"lbl_vyp00:design", kSetprgLanguagePrompt},
    {"lbl_vyp01:design", kSetprgLanguagePrompt},
    {"CheckBox1:design", {"ukladať nastavenia ...", "ukládat nastavení ...", "save the settings ...",
                          "Einstellungen speichern ..."}},
    {"btn_zatvor:design", {"Ukončiť nastavenia programu", "Ukončit nastavení programu", "Leave the program settings",
                           "Programmeinstellungen verlassen"}},
    // The mail account's sign-in (export/ui/frm_setprg_sign_in.cpp).
    {"lbl_eml_auth", {"- prihlásenie:", "- přihlášení:", "- sign-in:", "- Anmeldung:"}},
    {"grp_oauth", {"Prihlásenie OAuth 2.0", "Přihlášení OAuth 2.0", "OAuth 2.0 sign-in", "OAuth-2.0-Anmeldung"}},
    {"lbl_eml_oauth", {"- služba:", "- služba:", "- service:", "- Dienst:"}},
    {"lbl_eml_client", {"- ID klienta:", "- ID klienta:", "- client ID:", "- Client-ID:"}},
    {"lbl_eml_tenant", {"- organizácia (tenant Microsoft):", "- organizace (tenant Microsoft):",
                        "- tenant (Microsoft):", "- Mandant (Microsoft):"}},
    {"lbl_eml_devurl", {"- adresa autorizácie zariadenia:", "- adresa autorizace zařízení:",
                        "- device authorisation endpoint:", "- Geräteautorisierungs-Endpunkt:"}},
    {"lbl_eml_tokurl", {"- adresa tokenov:", "- adresa tokenů:", "- token endpoint:", "- Token-Endpunkt:"}},
    {"lbl_eml_scope", {"- rozsah (scope):", "- rozsah (scope):", "- scope:", "- Bereich (Scope):"}},
    {"btn_prihlas", {"Prihlásiť ...", "Přihlásit ...", "Sign in ...", "Anmelden ..."}},
    {"btn_zrusprihl", {"Zrušiť prihlásenie", "Zrušit přihlášení", "Cancel sign-in", "Anmeldung abbrechen"}},
    {"auth_password", {"heslo", "heslo", "password", "Passwort"}},
    {"auth_oauth2", {"OAuth 2.0 (Microsoft 365, Google)", "OAuth 2.0 (Microsoft 365, Google)",
                     "OAuth 2.0 (Microsoft 365, Google)", "OAuth 2.0 (Microsoft 365, Google)"}},
    {"provider_custom", {"iná služba", "jiná služba", "other service", "anderer Dienst"}},
    {"secrets_desktop", {"Heslo a prihlásenie sú uložené v úložisku hesiel pracovného prostredia.",
                         "Heslo a přihlášení jsou uloženy v úložišti hesel pracovního prostředí.",
                         "The password and the sign-in are kept in the desktop's secret store.",
                         "Passwort und Anmeldung liegen im Schlüsselbund der Arbeitsumgebung."}},
    {"secrets_file", {"Heslo a prihlásenie sú uložené v súbore nastavení (čitateľnom len pre vlastníka).",
                      "Heslo a přihlášení jsou uloženy v souboru nastavení (čitelném jen pro vlastníka).",
                      "The password and the sign-in are kept in the settings file (readable by its owner only).",
                      "Passwort und Anmeldung liegen in der Einstellungsdatei (nur für den Eigentümer lesbar)."}},
    {"sign_in_wait", {"Otvorte v prehliadači adresu %1 a zadajte kód %2 (kód je v schránke). Čakám na potvrdenie ...",
                      "Otevřete v prohlížeči adresu %1 a zadejte kód %2 (kód je ve schránce). Čekám na potvrzení ...",
                      "Open %1 in a browser and enter the code %2 (the code is on the clipboard). Waiting for "
                      "the confirmation ...",
                      "Öffnen Sie %1 im Browser und geben Sie den Code %2 ein (der Code ist in der Zwischenablage). "
                      "Warte auf die Bestätigung ..."}},
    {"sign_in_done", {"Prihlásenie bolo úspešné.", "Přihlášení bylo úspěšné.", "Signed in.", "Anmeldung erfolgreich."}},
};

// The identification window's row captions have no control names of their
// own; they are lbl_verzia, lbl_frekv, lbl_pozn and lbl_port. The Slovak
// column holds the window's design captions so that switching back to
// Slovak restores them.
constexpr CaptionRow kReadsnCaptions[] = {
    {"Tfrm_readsn", {"Identifikácia zariadenia", "Identifikace zařízení", "Read serial number:", "Geräteidentifikation"}},
    {"btn_readsn", {"Identifikovať zariadenie ...", "Identifikovat zařízení ...", "Identify device ...", "Gerät identifizieren ..."}},
    {"btn_zatvor", {"Zatvoriť", "Zavřít", "Close", "Schließen"}},
    {"lbl_vyp1", {"Výrobné číslo zariadenia:", "Výrobní číslo zařízení :", "Serial number:", "Seriennummer:"}},
    {"lbl_verzia", {"Verzia hardvéru:", "Verze hardware :", "Hardware version:", "Hardware-Version:"}},
    {"lbl_frekv", {"Frekvencia CPU:", "Frekvence CPU :", "CPU frequency:", "CPU-Frequenz:"}},
    {"lbl_pozn", {"Poznámky:", "Poznámky :", "Notes:", "Anmerkungen:"}},
    {"lbl_port", {"Komunikačný port:", "Komunikační port :", "Communication port:", "Kommunikationsport:"}},
    // The shadow of lbl_vyp1.
    {"lbl_vyp2", {"Výrobné číslo zariadenia:", "Výrobní číslo zařízení :", "Serial number:", "Seriennummer:"}},
    {"chk_copy", {"skopírovať sériové číslo do schránky ...", "zkopírovat sériové číslo do schránky ...",
                  "copy the serial number to the clipboard ...", "Seriennummer in die Zwischenablage kopieren ..."}},
    {"btn_readsn_busy", {"Prebieha komunikácia !", "Probíhá komunikace !", "Communicating !", "Kommunikation läuft !"}},
    // The hardware version as the device's reply names it.
    text_row(device::kHardwareVersionText, "verze %s", "version %s", "Version %s"),
    {"port_refused", translations::kPortRefused},
};


// A window's rows from more than one place, in one table.
std::vector<CaptionRow> joined(std::initializer_list<std::span<const CaptionRow>> parts) {
    // Rows are copied in the order of the parts. When two parts hold the same control name,
    // window_text finds the row from the earlier part.
    std::vector<CaptionRow> rows;
    for (const auto& part : parts) rows.insert(rows.end(), part.begin(), part.end());
    return rows;
}

}  // namespace

// Builds the count line's string slots for one language. An out-of-range number reads as Slovak,
// which keeps the column index below inside the table.
LanguageStrings lng_ReloadStrings(int language_number) {
    if (language_number < 1 || language_number > kLanguageCount) language_number = kSlovak;
    LanguageStrings strings;
    for (int slot = 0; slot < kStringSlotCount; ++slot) {
        // Columns count from 0 while language numbers count from 1, hence the - 1.
        const char* text = kStringSlots[slot][language_number - 1];
        // A null cell becomes an empty text rather than a null pointer given to std::string, which
        // would be undefined behaviour.
        strings.texts[slot] = text ? text : "";
    }
    return strings;
}

// Lists every window's rows. The joined vectors are function-local statics, built once on the
// first call; C++ makes that initialisation thread-safe. They must outlive the returned spans,
// which point into them and into the static tables array.
std::span<const WindowTable> window_tables() {
    // The main window's own captions come first, then the run-time and program texts from
    // translations and the sign-in failure rows. kMainCaptions therefore wins over any later row
    // with the same name.
    static const std::vector<CaptionRow> main_rows =
        joined({kMainCaptions, translations::frm_main_run_time(), translations::frm_main_programs(),
                kSignInFailureRows});
    // The same sign-in failure rows are joined here as in the main window, so both windows
    // translate a failure alike.
    static const std::vector<CaptionRow> setprg_rows = joined({kSetprgCaptions, kSignInFailureRows});
    // The identification and firmware windows each add the serial error rows after their own rows.
    static const std::vector<CaptionRow> readsn_rows = joined({kReadsnCaptions, translations::serial_errors()});
    static const std::vector<CaptionRow> swup_rows = joined({translations::frm_swup(), translations::serial_errors()});
    // Each WindowTable holds a span over rows stored elsewhere: the joined vectors above or tables
    // with static storage. The spans stay valid for as long as the program runs.
    static const WindowTable tables[] = {
        {"Tfrm_main", main_rows},
        {"Tfrm_about", kAboutCaptions},
        {"Tfrm_setexp", kSetexpCaptions},
        {"Tfrm_setprg", setprg_rows},
        {"Tfrm_readsn", readsn_rows},
        {"Tfrm_pozn", translations::frm_pozn()},
        {"Tfrm_casokno", translations::frm_casokno()},
        {"Tfrm_sukjaz", translations::frm_sukjaz()},
        {"Tfrm_nmea", translations::frm_nmea()},
        {"Tfrm_swup", swup_rows},
        {"Tfrm_dlr4470", translations::frm_dlr4470()},
        {"Tfrm_dennik", translations::frm_dennik()},
        {"Tfrm_vozpark", translations::frm_vozpark()},
        {"MapPane", translations::map_pane()},
    };
    return tables;
}

// Compares the whole class name and uses the first table that matches. An unknown class gives an
// empty span, so window_text then finds no row and returns nullopt.
std::span<const CaptionRow> caption_table(std::string_view window_class) {
    for (const WindowTable& table : window_tables()) {
        if (window_class == table.window_class) return table.rows;
    }
    return {};
}

// Gives one language's cell with no fallback. It returns nullopt when the number is outside
// 1..kLanguageCount or the cell is null.
std::optional<std::string> caption_text(const CaptionRow& row, int language_number) {
    if (language_number < 1 || language_number > kLanguageCount) return std::nullopt;
    const char* text = row.text[language_number - 1];
    if (!text) return std::nullopt;
    return std::string(text);
}

// Falls back to the Slovak cell when the chosen language has no cell or the number is out of
// range. It gives an empty text when even the Slovak cell is null. For example, number 0 reads the
// Slovak cell.
std::string translated_text(const CaptionRow& row, int language_number) {
    if (auto text = caption_text(row, language_number)) return *text;
    return row.text[kSlovak - 1] ? row.text[kSlovak - 1] : "";
}

// nullopt means only that the window has no row with that control name. A row that exists always
// yields a text, translated or Slovak, and the first matching row wins.
std::optional<std::string> window_text(std::string_view window_class, std::string_view id, int language_number) {
    for (const CaptionRow& row : caption_table(window_class)) {
        if (id == row.control) return translated_text(row, language_number);
    }
    return std::nullopt;
}

// When the window has no port_refused row, the system's reason is returned alone, so the message
// is never empty. Otherwise the reason is the template's single part.
std::string port_access_refused_text(std::string_view window_class, int language_number, const std::string& reason) {
    const std::optional<std::string> text = window_text(window_class, "port_refused", language_number);
    return text ? with_parts(*text, std::span(&reason, 1)) : reason;
}

// When Tfrm_main has no msg_missing_program_file row, the path itself becomes the template, so the
// message still names the file.
std::string missing_program_file_text(const std::string& path, int language_number) {
    return with_parts(window_text("Tfrm_main", "msg_missing_program_file", language_number).value_or(path),
                      std::span(&path, 1));
}


namespace {

// Matches by the constant's address, not by its text. A row answers only to the very TextId object
// it was built from, so two constants with equal strings stay distinct.
const CaptionRow* row_of(std::span<const CaptionRow> rows, const TextId& constant) {
    for (const CaptionRow& row : rows) {
        if (row.constant == &constant) return &row;
    }
    return nullptr;
}

}  // namespace

// Translates a Text for one window. A Text without an id is literal and is returned as it stands.
// With an id, each part is first translated for the same window and then placed into the row's
// translated template. When the window has no row for that id, the Slovak form carried by the Text
// is returned.
std::string text_in(std::string_view window_class, const Text& text, int language_number) {
    if (!text.id()) return text.value();
    const CaptionRow* row = row_of(caption_table(window_class), *text.id());
    if (!row) return text.slovak();
    std::vector<std::string> parts;
    parts.reserve(text.parts().size());
    // Parts are looked up in the same window's table, so a nested constant needs a row there too,
    // or that part falls back on its own.
    for (const Text& part : text.parts()) parts.push_back(text_in(window_class, part, language_number));
    return with_parts(translated_text(*row, language_number), parts);
}

// Checks whether a Text and each of its parts, recursively, has a row in some window's table; a
// literal Text needs no row. It searches all windows, unlike text_in, so true does not mean that
// any one window holds every row.
bool has_table_row(const Text& text) {
    if (!text.id()) return true;
    bool found = false;
    // The || stops calling row_of once a row is found, so the remaining tables are not searched.
    for (const WindowTable& table : window_tables()) found = found || row_of(table.rows, *text.id());
    if (!found) return false;
    for (const Text& part : text.parts()) {
        // A single part without a row makes the whole Text count as missing.
        if (!has_table_row(part)) return false;
    }
    return true;
}

}  // namespace tripdesk::app
