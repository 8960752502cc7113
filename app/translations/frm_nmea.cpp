// The record analysis window (Tfrm_nmea).
#include "analysis/place_search.h"
#include "analysis/record_analysis.h"
#include "app/translations/tables.h"

namespace tripdesk::app::translations {

namespace {

// Rows with a quoted key give the Slovak, Czech, English and German texts in that order, as the
// first rows show. The text_row rows pair a constant that the record analysis and place search
// code use themselves with Czech, English and German texts only. Their %s marks are filled in
// order, so a translation must keep the source's count and order of marks: kOutagesFigure with 4
// reads "4 outages", and kPlaceMapMissingText takes the looked-for file name. dlg_filter holds a
// description, a bar and then the pattern *.CSV, and each language keeps that pattern unchanged.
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
    text_row(analysis::kRecordsFigure, "%s (%s zápisů)", "%s (%s records)", "%s (%s Einträge)"),
    text_row(analysis::kSuspiciousFigure, "%s nalezených", "%s found", "%s gefunden"),
    text_row(analysis::kOutagesFigure, "%s výpadků", "%s outages", "%s Ausfälle"),
    text_row(analysis::kSignalFigure, "%s % (%s satelitů)", "%s % (%s satellites)", "%s % (%s Satelliten)"),
    text_row(analysis::kSplitsFigure, "%s detekovaných", "%s detected", "%s erkannt"),
    text_row(analysis::kSearchingText, "Prohledávám databáze KJ ...", "Searching the KJ databases ...",
             "FB-Datenbanken werden durchsucht ..."),
    text_row(analysis::kNoTracklogText, "Chyba !!! Není načten žádný záznam ...", "Error !!! No tracklog loaded ...",
             "Fehler !!! Keine Aufzeichnung geladen ..."),
    text_row(analysis::kPlaceMapMissingText, "Katalog míst nebyl nalezen: hledán byl soubor \"%s\".",
             "The place catalogue was not found: looked for the file \"%s\".",
             "Der Ortskatalog wurde nicht gefunden: gesucht wurde die Datei \"%s\"."),
    text_row(analysis::kPlaceNamesMissingText, "Soubor názvů míst nebyl nalezen: hledán byl soubor \"%s\".",
             "The place names file was not found: looked for the file \"%s\".",
             "Die Datei der Ortsnamen wurde nicht gefunden: gesucht wurde die Datei \"%s\"."),
};

}  // namespace

// Hands out the whole table as a span whose length comes from kRows' own array size, so a row
// added above is included with no other change. Because kRows has static storage, the span stays
// valid for the program's whole run. Both the array and the span's element type are const, so
// callers can read the rows but not alter them.
std::span<const CaptionRow> frm_nmea() { return kRows; }

}  // namespace tripdesk::app::translations
