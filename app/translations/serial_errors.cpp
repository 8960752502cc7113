// The serial link's errors as the device windows show them in their error
// boxes (the port list, a port that cannot be opened, a failed transfer);
// the identification and firmware windows both carry these rows.
#include "app/translations/tables.h"
#include "device/serial_link.h"

namespace tripdesk::app::translations {

namespace {

constexpr CaptionRow kRows[] = {
    text_row(device::kWithErrorCodeText, "%s (chybový kód: %s)", "%s (win error code: %s)", "%s (Fehlercode: %s)"),
    text_row(device::kPortListErrorText, "Chyba seznamu sériových portů", "Registry error",
             "Fehler beim Lesen der seriellen Anschlüsse"),
    text_row(device::kUnableToOpenPortText, "Nelze otevřít COM port", "Unable to open com port",
             "COM-Port kann nicht geöffnet werden"),
    text_row(device::kFunctionFailedText, "funkce %s selhala", "%s function failed", "Funktion %s fehlgeschlagen"),
};

}  // namespace

std::span<const CaptionRow> serial_errors() { return kRows; }

}  // namespace tripdesk::app::translations
