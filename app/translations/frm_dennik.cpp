// The trip journal (Tfrm_dennik). The Slovak cells of the texts the journal's
// files and the command line also use are the journal's own constants, so
// the window and the files never differ in Slovak.
#include "app/translations/tables.h"
#include "journal/journal_cells.h"
#include "journal/journal_notices.h"

namespace tripdesk::app::translations {

namespace {

using journal::kSlovakColumnTitles;

constexpr CaptionRow kRows[] = {
    {"Tfrm_dennik", {"Denník jázd", "Deník jízd", "Trip journal", "Fahrtenbuch"}},
    {"lbl_tach", {"Stav tachometra na začiatku dňa:", "Stav tachometru na začátku dne:",
                  "Odometer at the start of the day:", "Kilometerstand am Tagesbeginn:"}},
    {"btn_tach", {"Zapísať stav tachometra", "Zapsat stav tachometru", "Enter the odometer reading",
                  "Kilometerstand eintragen"}},
    {"lbl_obdobie", {"Obdobie:", "Období:", "Period:", "Zeitraum:"}},
    {"btn_obdobie", {"Zobraziť", "Zobrazit", "Show", "Anzeigen"}},
    {"btn_obdobie:hint", {"Denník jázd od prvého do druhého dátumu, aj cez Nový rok",
                          "Deník jízd od prvního do druhého data, i přes Nový rok",
                          "The trip journal from the first date to the second, across New Year too",
                          "Das Fahrtenbuch vom ersten bis zum zweiten Datum, auch über Neujahr"}},
    {"btn_znova", {"Skúsiť znova", "Zkusit znovu", "Try again", "Erneut versuchen"}},
    {"btn_potvrd", {"Potvrdiť obnovenie", "Potvrdit obnovení", "Acknowledge the recovery",
                    "Wiederherstellung bestätigen"}},
    {"btn_pdf", {"Uložiť PDF ...", "Uložit PDF ...", "Save PDF ...", "PDF speichern ..."}},
    {"chk_mapy", {"s mapami dní", "s mapami dnů", "with day maps", "mit Tageskarten"}},
    {"chk_mapy:hint", {"Za riadkami denníka mapa jázd každého dňa obdobia",
                       "Za řádky deníku mapa jízd každého dne období",
                       "After the journal's rows a map of each day's trips in the period",
                       "Nach den Zeilen des Fahrtenbuchs eine Karte der Fahrten jedes Tages im Zeitraum"}},
    {"btn_csv", {"Uložiť CSV ...", "Uložit CSV ...", "Save CSV ...", "CSV speichern ..."}},
    {"btn_zatvor", {"Zatvoriť", "Zavřít", "Close", "Schließen"}},
    {"btn_tach:hint", {"Stav tachometra vozidla na začiatku zvoleného dňa; počítajú sa od neho všetky neskoršie jazdy",
                       "Stav tachometru vozidla na začátku zvoleného dne; počítají se od něj všechny pozdější jízdy",
                       "The vehicle's odometer at the start of the chosen day; every later trip counts on from it",
                       "Kilometerstand des Fahrzeugs am Beginn des gewählten Tages; alle späteren Fahrten zählen ab ihm"}},
    {"str_grid:hint", {"Účel jazdy, meno vodiča a súkromná/služobná sa dajú upraviť priamo v tabuľke",
                       "Účel jízdy, jméno řidiče a soukromá/služební se dají upravit přímo v tabulce",
                       "Purpose, driver's name and private/business can be edited in the table",
                       "Zweck, Fahrername und privat/dienstlich lassen sich direkt in der Tabelle ändern"}},
    // The grid's columns in the window's order.
    {"col_date", {kSlovakColumnTitles[0], "Datum", "Date", "Datum"}},
    {"col_start", {kSlovakColumnTitles[1], "Odjezd", "Departure", "Abfahrt"}},
    {"col_end", {kSlovakColumnTitles[2], "Příjezd", "Arrival", "Ankunft"}},
    {"col_from", {kSlovakColumnTitles[3], "Odkud", "From", "Von"}},
    {"col_to", {kSlovakColumnTitles[4], "Kam", "To", "Nach"}},
    {"col_purpose", {kSlovakColumnTitles[5], "Účel jízdy", "Purpose", "Zweck der Fahrt"}},
    {"col_km", {kSlovakColumnTitles[6], "km", "km", "km"}},
    {"col_odometer_start", {kSlovakColumnTitles[7], "Tachometr začátek", "Odometer start", "Kilometerstand Beginn"}},
    {"col_odometer_end", {kSlovakColumnTitles[8], "Tachometr konec", "Odometer end", "Kilometerstand Ende"}},
    {"col_driver", {kSlovakColumnTitles[9], "Řidič", "Driver", "Fahrer"}},
    {"col_kind", {kSlovakColumnTitles[10], "Soukromá/služební", "Private/business", "Privat/dienstlich"}},
    // %1 to %4: all, business, private km, the business share.
    {"txt_totals", {journal::kSlovakTotals, "Celkem: %1 km, služební: %2 km, soukromé: %3 km, podíl služebních: %4 %",
                    "Total: %1 km, business: %2 km, private: %3 km, business share: %4 %",
                    "Gesamt: %1 km, dienstlich: %2 km, privat: %3 km, Anteil dienstlich: %4 %"}},
    {"txt_private", {journal::kSlovakPrivateTrip, "soukromá", "private", "privat"}},
    {"txt_business", {journal::kSlovakBusinessTrip, "služební", "business", "dienstlich"}},
    {"txt_corrected", {journal::kSlovakCorrected, "opraveno", "corrected", "korrigiert"}},
    // %1: how many places, %2: why the first one has no name.
    {"txt_coordinates_only", {journal::kSlovakCoordinatesOnly, "Místa jen se souřadnicemi: %1 (%2).",
                              "Places with coordinates only: %1 (%2).", "Orte nur mit Koordinaten: %1 (%2)."}},
    {"txt_why_offline", {journal::kSlovakWhyOffline, "adresy se nezjišťovaly", "addresses were not looked up",
                         "Adressen wurden nicht abgefragt"}},
    {"txt_why_no_key", {journal::kSlovakWhyNoKey, "není zadán klíč služby", "no service key is set",
                        "kein Dienstschlüssel eingetragen"}},
    // %1: the service's problem.
    {"txt_why_lookup_failed", {journal::kSlovakWhyLookupFailed, "služba nevrátila adresu: %1",
                               "the service gave no address: %1", "der Dienst lieferte keine Adresse: %1"}},
    {"txt_why_bad_position", {journal::kSlovakWhyBadPosition, "zaznamenaná poloha není na Zemi",
                              "the recorded position is not on Earth",
                              "die aufgezeichnete Position liegt nicht auf der Erde"}},
    // %1: the key text of a driver without a name.
    {"txt_unnamed_driver", {journal::kSlovakUnnamedDriver, "řidič %1", "driver %1", "Fahrer %1"}},
    // %1: how many keys have no name; added to the totals.
    {"txt_unnamed_drivers", {journal::kSlovakUnnamedDrivers, "nepojmenovaní řidiči: %1", "unnamed drivers: %1",
                             "unbenannte Fahrer: %1"}},
    // %1: the odometer reading, %2: the value before it.
    {"txt_odometer_set", {journal::kSlovakOdometerSet, "stav tachometru nastaven na %1 (bylo %2)",
                          "odometer set to %1 (was %2)", "Kilometerstand gesetzt auf %1 (vorher %2)"}},
    {"txt_no_trips", {"Vybrané dni neobsahujú žiadnu jazdu.", "Vybrané dny neobsahují žádnou jízdu.",
                      "The selected days hold no trip.", "Die gewählten Tage enthalten keine Fahrt."}},
    {"msg_no_selection", {"Žiadne vybrané jazdy !!!", "Žádné vybrané jízdy !!!", "No tracks selected !!!",
                          "Keine Fahrten ausgewählt !!!"}},
    {"dlg_pdf", {"Dokument PDF (*.pdf)", "Dokument PDF (*.pdf)", "PDF document (*.pdf)", "PDF-Dokument (*.pdf)"}},
    {"dlg_csv", {"Textové hodnoty s oddeľovačom (*.csv)", "Textové hodnoty s oddělovačem (*.csv)",
                 "Character separated values (*.csv)", "Werte mit Trennzeichen (*.csv)"}},
    // %1: the file written.
    {"lbl_stav_saved", {"Uložené: %1", "Uloženo: %1", "Saved: %1", "Gespeichert: %1"}},
};

}  // namespace

std::span<const CaptionRow> frm_dennik() { return kRows; }

}  // namespace tripdesk::app::translations
