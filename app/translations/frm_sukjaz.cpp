// The private-trip overview (Tfrm_sukjaz).
#include "app/translations/tables.h"
#include "private/private_overview.h"

namespace tripdesk::app::translations {

namespace {

// str_grid:headings packs the grid's five column headings into one string per language, split by
// bars. The English string yields Date:, Time:, Card ID:, Trip type: and Length:, so every
// language must keep five fields in that order. The EEPROM.BIN rows use a numbered %1 mark, unlike
// the %s marks of the text_row rows. In lbl_subor_missing the mark sits right before the file
// name, so the folder passed in must end in its separator: data/ gives data/EEPROM.BIN. The two
// text_row rows give the trip kinds shown in the grid for the private_trips constants.
constexpr CaptionRow kRows[] = {
    {"Tfrm_sukjaz", {"Prehľad súkromných jázd", "Přehled soukromých jízd", "Private trips overview",
                     "Übersicht der Privatfahrten"}},
    {"str_grid:headings", {"Dátum:|Čas:|ID karty:|Druh jazdy:|Prejdené:", "Datum:|Čas:|ID karty:|Druh jízdy:|Ujeto:",
                           "Date:|Time:|Card ID:|Trip type:|Length:", "Datum:|Zeit:|Karten-ID:|Fahrtart:|Strecke:"}},
    {"lbl_obdobiecap", {"Obdobie:", "Období:", "Period:", "Zeitraum:"}},
    {"lbl_celkomcap", {"Celkom:", "Celkem:", "Total:", "Gesamt:"}},
    {"lbl_sukromcap", {"Súkromné:", "Soukromé:", "Private:", "Privat:"}},
    {"chk_opt1", {"zobraziť v zozname len súkromné jazdy (bez karty) ...",
                  "zobrazit v seznamu jen soukromé jízdy (bez karty) ...",
                  "list only private trips (without card) ...", "nur Privatfahrten auflisten (ohne Karte) ..."}},
    {"chk_opt2", {"nezobrazovať jazdy s nulovou dĺžkou ...", "nezobrazovat jízdy s nulovou délkou ...",
                  "hide trips of zero length ...", "Fahrten mit Länge null ausblenden ..."}},
    {"btn_export", {"Exportovať súkromné jazdy do KJ", "Exportovat soukromé jízdy do KJ",
                    "Export private trips to the logbook", "Privatfahrten ins Fahrtenbuch exportieren"}},
    {"btn_zatvor", {"Zatvoriť", "Zavřít", "Close", "Schließen"}},
    // %1: the folder; the size in bytes.
    {"lbl_subor_missing", {"%1EEPROM.BIN - súbor nebol nenájdený !!!", "%1EEPROM.BIN - soubor nebyl nalezen !!!",
                           "%1EEPROM.BIN - file not found !!!", "%1EEPROM.BIN - Datei nicht gefunden !!!"}},
    {"lbl_subor_loaded", {"Záznamy z EEPROM.BIN (%1 bytes):", "Záznamy z EEPROM.BIN (%1 bajtů):",
                          "Records from EEPROM.BIN (%1 bytes):", "Aufzeichnungen aus EEPROM.BIN (%1 Bytes):"}},
    {"msg_copied", {"Zoznam bol skopírovaný do schránky !!!", "Seznam byl zkopírován do schránky !!!",
                    "The list was copied to the clipboard !!!", "Die Liste wurde in die Zwischenablage kopiert !!!"}},
    {"dlg_filter", {"Súbory pre Knihu Jázd (*.TXT)|*.TXT", "Soubory pro Knihu jízd (*.TXT)|*.TXT",
                    "Logbook files (*.TXT)|*.TXT", "Fahrtenbuch-Dateien (*.TXT)|*.TXT"}},
    // The kind of a trip in the grid.
    text_row(private_trips::kPrivateKindText, "soukromá", "private", "privat"),
    text_row(private_trips::kBusinessKindText, "služební", "business", "dienstlich"),
};

}  // namespace

// Returns a read-only span over every row of kRows. The span is sized by the array itself and
// stays valid for the program's run.
std::span<const CaptionRow> frm_sukjaz() { return kRows; }

}  // namespace tripdesk::app::translations
