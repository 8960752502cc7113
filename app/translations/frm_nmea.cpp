// The record analysis window (Tfrm_nmea).
#include "app/translations/tables.h"

namespace tripdesk::app::translations {

namespace {

constexpr CaptionRow kRows[] = {
    {"Tfrm_nmea", {"Podrobná analýza binárneho GPS záznamu", "Podrobná analýza binárního GPS záznamu",
                   "Detailed analysis of the binary GPS record", "Detaillierte Analyse der binären GPS-Aufzeichnung"}},
    {"lbl_nazovcap", {"Otvorený súbor:", "Otevřený soubor:", "Open file:", "Geöffnete Datei:"}},
    {"lbl_podozcap", {"Podozrivé záznamy:", "Podezřelé záznamy:", "Suspicious records:", "Verdächtige Aufzeichnungen:"}},
    {"lbl_vypsgcap", {"Výpadky GPS signálu:", "Výpadky GPS signálu:", "GPS signal losses:", "GPS-Signalausfälle:"}},
    {"lbl_hodsgcap", {"Priemerná kvalita signálu:", "Průměrná kvalita signálu:", "Average signal quality:",
                      "Durchschnittliche Signalqualität:"}},
    {"lbl_rychlcap", {"Maximálna (priemerná) rýchlosť:", "Maximální (průměrná) rychlost:", "Maximum (average) speed:",
                      "Höchst- (Durchschnitts-)geschwindigkeit:"}},
    {"lbl_newjzcap", {"Počet rozdelení záznamu:", "Počet rozdělení záznamu:", "Number of record splits:",
                      "Anzahl der Teilungen:"}},
    {"btn_save", {"Uložiť záznam ako CSV ...", "Uložit záznam jako CSV ...", "Save the record as CSV ...",
                  "Aufzeichnung als CSV speichern ..."}},
    {"btn_zatvor", {"Zatvoriť", "Zavřít", "Close", "Schließen"}},
    {"img_hladaj:hint", {"Nájsť najbližšie pomenované miesto k vybranému záznamu",
                         "Najít nejbližší pojmenované místo k vybranému záznamu",
                         "Find the nearest named place to the chosen record",
                         "Den nächsten benannten Ort zum gewählten Datensatz suchen"}},
    {"dlg_filter", {"Textové hodnoty s oddeľovačom (*.CSV)|*.CSV", "Textové hodnoty s oddělovačem (*.CSV)|*.CSV",
                    "Delimited text values (*.CSV)|*.CSV", "Textwerte mit Trennzeichen (*.CSV)|*.CSV"}},
    // The figures and the place search's texts as the analysis builds them.
    {"lbl_nazov_records", {"%s (%s zápisov)", "%s (%s zápisů)", "%s (%s records)", "%s (%s Einträge)"}},
    {"lbl_podoz_found", {"%s nájdených", "%s nalezených", "%s found", "%s gefunden"}},
    {"lbl_vypsg_outages", {"%s výpadkov", "%s výpadků", "%s outages", "%s Ausfälle"}},
    {"lbl_hodsg_satellites", {"%s % (%s satelitov)", "%s % (%s satelitů)", "%s % (%s satellites)",
                              "%s % (%s Satelliten)"}},
    {"lbl_newjz_detected", {"%s detekovaných", "%s detekovaných", "%s detected", "%s erkannt"}},
    {"pnl_mesto_searching", {"Prehľadávam databázy KJ ...", "Prohledávám databáze KJ ...",
                             "Searching the KJ databases ...", "FB-Datenbanken werden durchsucht ..."}},
    {"pnl_mesto_no_tracklog", {"Error !!! No tracklog loaded ...", "Chyba !!! Není načten žádný záznam ...",
                               "Error !!! No tracklog loaded ...", "Fehler !!! Keine Aufzeichnung geladen ..."}},
};

}  // namespace

std::span<const CaptionRow> frm_nmea() { return kRows; }

}  // namespace tripdesk::app::translations
