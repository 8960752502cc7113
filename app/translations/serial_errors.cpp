// The serial link's errors as the device windows show them in their error
// boxes (the port list, a port that cannot be opened, a failed transfer);
// the identification and firmware windows both carry these rows.
#include "app/translations/tables.h"

namespace tripdesk::app::translations {

namespace {

constexpr CaptionRow kRows[] = {
    {"err_with_code", {"%s (win error code: %s)", "%s (chybový kód: %s)", "%s (win error code: %s)",
                       "%s (Fehlercode: %s)"}},
    {"err_ports", {"Registry error", "Chyba seznamu sériových portů", "Registry error",
                   "Fehler beim Lesen der seriellen Anschlüsse"}},
    {"err_open", {"Unable to open com port", "Nelze otevřít COM port", "Unable to open com port",
                  "COM-Port kann nicht geöffnet werden"}},
    {"err_function", {"%s function failed", "funkce %s selhala", "%s function failed", "Funktion %s fehlgeschlagen"}},
};

}  // namespace

std::span<const CaptionRow> serial_errors() { return kRows; }

}  // namespace tripdesk::app::translations
