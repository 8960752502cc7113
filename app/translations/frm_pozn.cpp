// The note window (Tfrm_pozn).
#include "app/translations/tables.h"

namespace tripdesk::app::translations {

namespace {

constexpr CaptionRow kRows[] = {
    // The title; the date of the note follows it.
    {"Tfrm_pozn", {"Poznámka k dátumu ", "Poznámka k datu ", "Note for date ", "Notiz zum Datum "}},
    {"btn_uloz", {"Uložiť zmeny v poznámke ku súboru ...", "Uložit změny v poznámce k souboru ...",
                  "Save the changes to the note ...", "Änderungen der Notiz speichern ..."}},
    {"btn_zatvor", {"Zatvoriť", "Zavřít", "Close", "Schließen"}},
    {"msg_discard", {"Zatvoriť bez uloženia zmien?", "Zavřít bez uložení změn?", "Close without saving the changes?",
                     "Ohne Speichern der Änderungen schließen?"}},
};

}  // namespace

std::span<const CaptionRow> frm_pozn() { return kRows; }

}  // namespace tripdesk::app::translations
