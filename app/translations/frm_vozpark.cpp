// The fleet window (Tfrm_vozpark). Its tables' titles, headings and the
// exceptions' texts are the fleet's constants, so the window and the files
// never differ in Slovak.
#include "app/translations/tables.h"
#include "fleet/fleet_build.h"
#include "fleet/fleet_cards.h"
#include "fleet/fleet_tables.h"

namespace tripdesk::app::translations {

namespace {

// The text_row rows pair the fleet code's own constants, used as titles, headings and exception
// texts in the tables it writes, with Czech, English and German. Their %s marks fill in order, and
// a translation must keep their count: kSpeedingDetail with 12, 130 and 147 reads "12 s above 130
// km/h, at most 147 km/h". kOdometerDetail takes five values: the reading, the start, its km, then
// the odometer km and the GPS km. Unlike frm_nmea's dlg_filter, the three dlg_ rows here hold only
// a description with its pattern in brackets.
constexpr CaptionRow kRows[] = {
    {"Tfrm_vozpark", {"Vozový park", "Vozový park", "Fleet", "Fuhrpark"}},
    {"lbl_obdobie", {"Obdobie:", "Období:", "Period:", "Zeitraum:"}},
    {"btn_obdobie", {"Zobraziť", "Zobrazit", "Show", "Anzeigen"}},
    {"btn_obdobie:hint", {"Prehľad všetkých vozidiel od prvého do druhého dátumu",
                          "Přehled všech vozidel od prvního do druhého data",
                          "The overview of every vehicle from the first date to the second",
                          "Die Übersicht aller Fahrzeuge vom ersten bis zum zweiten Datum"}},
    {"str_vynimky:hint", {"Dvojklik otvorí deň vozidla v hlavnom okne, výber ukáže miesto na mape",
                          "Dvojklik otevře den vozidla v hlavním okně, výběr ukáže místo na mapě",
                          "A double click opens the vehicle's day in the main window; choosing one shows its place on the map",
                          "Ein Doppelklick öffnet den Tag des Fahrzeugs im Hauptfenster, die Auswahl zeigt den Ort auf der Karte"}},
    {"btn_pdf", {"Uložiť PDF ...", "Uložit PDF ...", "Save PDF ...", "PDF speichern ..."}},
    {"btn_csv", {"Uložiť CSV ...", "Uložit CSV ...", "Save CSV ...", "CSV speichern ..."}},
    {"btn_xlsx", {"Uložiť XLSX ...", "Uložit XLSX ...", "Save XLSX ...", "XLSX speichern ..."}},
    {"btn_zatvor", {"Zatvoriť", "Zavřít", "Close", "Schließen"}},
    {"dlg_pdf", {"Dokument PDF (*.pdf)", "Dokument PDF (*.pdf)", "PDF document (*.pdf)", "PDF-Dokument (*.pdf)"}},
    {"dlg_csv", {"Textové hodnoty s oddeľovačom (*.csv)", "Textové hodnoty s oddělovačem (*.csv)",
                 "Character separated values (*.csv)", "Werte mit Trennzeichen (*.csv)"}},
    {"dlg_xlsx", {"Zošit Excel (*.xlsx)", "Sešit Excel (*.xlsx)", "Excel workbook (*.xlsx)", "Excel-Arbeitsmappe (*.xlsx)"}},
    // %s: the file written.
    {"lbl_stav_saved", {"Uložené: %s", "Uloženo: %s", "Saved: %s", "Gespeichert: %s"}},
    // A job of the window cancelled: the overview shown before stays, or no file was written.
    {"lbl_stav_report_cancelled",
     {"Prehľad obdobia sa nenačítal: prerušené používateľom.", "Přehled období se nenačetl: přerušeno uživatelem.",
      "The period's overview was not read: cancelled by the user.",
      "Die Übersicht des Zeitraums wurde nicht gelesen: vom Benutzer abgebrochen."}},
    {"lbl_stav_save_cancelled", {"Neuložené: prerušené používateľom.", "Neuloženo: přerušeno uživatelem.",
                                 "Not saved: cancelled by the user.", "Nicht gespeichert: vom Benutzer abgebrochen."}},
    text_row(fleet::kNoVehiclesText, "Žádná vozidla: ve složce \"%s\" není obraz jednotky.",
             "No vehicles: the folder \"%s\" holds no card image.",
             "Keine Fahrzeuge: der Ordner \"%s\" enthält kein Kartenabbild."),
    text_row(fleet::kIndexNotSavedText, "Přehled dnů se neuložil do databáze (%s).",
             "The summary of the days was not saved in the database (%s).",
             "Die Übersicht der Tage wurde nicht in der Datenbank gespeichert (%s)."),
    // The tables' titles and headings.
    text_row(fleet::kVehiclesTitle, "Vozidla", "Vehicles", "Fahrzeuge"),
    text_row(fleet::kDriversTitle, "Řidiči", "Drivers", "Fahrer"),
    text_row(fleet::kExceptionsTitle, "Výjimky", "Exceptions", "Ausnahmen"),
    text_row(fleet::kVehicleHeading, "Vozidlo", "Vehicle", "Fahrzeug"),
    text_row(fleet::kMonthHeading, "Měsíc", "Month", "Monat"),
    text_row(fleet::kDaysHeading, "Dny", "Days", "Tage"),
    text_row(fleet::kTripsHeading, "Jízdy", "Trips", "Fahrten"),
    text_row(fleet::kKmHeading, "km", "km", "km"),
    text_row(fleet::kBusinessKmHeading, "Služební km", "Business km", "Dienstliche km"),
    text_row(fleet::kPrivateKmHeading, "Soukromé km", "Private km", "Private km"),
    text_row(fleet::kCommuteKmHeading, "Dojíždění km", "Commute km", "Arbeitsweg km"),
    text_row(fleet::kDrivingHeading, "Doba jízdy", "Driving time", "Fahrzeit"),
    text_row(fleet::kMaxSpeedHeading, "Max. rychlost", "Top speed", "Höchstgeschw."),
    text_row(fleet::kKeyHeading, "Klíč", "Key", "Schlüssel"),
    text_row(fleet::kNameHeading, "Jméno", "Name", "Name"),
    text_row(fleet::kKindHeading, "Druh", "Kind", "Art"),
    text_row(fleet::kDriverHeading, "Řidič", "Driver", "Fahrer"),
    text_row(fleet::kDateHeading, "Datum", "Date", "Datum"),
    text_row(fleet::kTimeHeading, "Čas", "Time", "Zeit"),
    text_row(fleet::kPlaceHeading, "Místo", "Place", "Ort"),
    text_row(fleet::kDescriptionHeading, "Popis", "Description", "Beschreibung"),
    // The exceptions.
    text_row(fleet::kSpeedingKind, "Překročení rychlosti", "Speeding", "Geschwindigkeitsüberschreitung"),
    text_row(fleet::kAfterHoursKind, "Mimo pracovní dobu", "Outside working hours", "Außerhalb der Arbeitszeit"),
    text_row(fleet::kGapKind, "Chybějící záznamy", "Missing records", "Fehlende Aufzeichnungen"),
    text_row(fleet::kPrivateLimitKind, "Soukromé km nad limit", "Private km over the limit",
             "Private km über dem Limit"),
    text_row(fleet::kOdometerKind, "Tachometr", "Odometer", "Kilometerzähler"),
    text_row(fleet::kSpeedingDetail, "%s s nad %s km/h, nejvýše %s km/h", "%s s above %s km/h, at most %s km/h",
             "%s s über %s km/h, höchstens %s km/h"),
    text_row(fleet::kAfterHoursDetail, "jízda od záznamu %s, %s km", "trip from record %s, %s km",
             "Fahrt ab Aufzeichnung %s, %s km"),
    text_row(fleet::kArrivalDetail, "%s, příjezd %s %s", "%s, arrival %s %s", "%s, Ankunft %s %s"),
    text_row(fleet::kNoTripDetail, "soubor %s: %s záznamů, žádná jízda", "file %s: %s records, no trip",
             "Datei %s: %s Aufzeichnungen, keine Fahrt"),
    text_row(fleet::kNoDayFilesDetail, "%s dnů bez záznamů (%s - %s)", "%s days without records (%s - %s)",
             "%s Tage ohne Aufzeichnungen (%s - %s)"),
    text_row(fleet::kPrivateLimitDetail, "soukromé km v měsíci %s: %s km (limit %s km)",
             "private km in the month %s: %s km (limit %s km)", "private km im Monat %s: %s km (Limit %s km)"),
    text_row(fleet::kOdometerDetail, "stav %s km, od %s (%s km) tachometr %s km, GPS %s km",
             "reading %s km, since %s (%s km) odometer %s km, GPS %s km",
             "Stand %s km, seit %s (%s km) Kilometerzähler %s km, GPS %s km"),
    text_row(fleet::kFleetReportTitle, "Vozový park %s - %s", "Fleet %s - %s", "Fuhrpark %s - %s"),
};

}  // namespace

// Returns a read-only span over every row of kRows. The span takes its length from the array, so
// rows added to the table need no other change. The array's static storage keeps the span valid
// for the whole run.
std::span<const CaptionRow> frm_vozpark() { return kRows; }

}  // namespace tripdesk::app::translations
