// The time-window chooser (Tfrm_casokno).
#include "app/translations/tables.h"

namespace tripdesk::app::translations {

namespace {

// The row named Tfrm_casokno is the window title, followed by its two buttons. Each row's cells
// are Slovak, Czech, English and German, indexed by language number minus one.
constexpr CaptionRow kRows[] = {
    {"Tfrm_casokno", {"Časové okno", "Časové okno ", "Time window", "Zeitfenster"}},
    {"btn_okno", {"Použiť časové okno ...", "Použít časové okno ...", "Use the time window ...",
                  "Zeitfenster verwenden ..."}},
    {"btn_cely", {"Spracovať celý deň ...", "Zpracovat celý den ...", "Process the whole day ...",
                  "Ganzen Tag verarbeiten ..."}},
};

}  // namespace

// kRows has static storage, so the returned span stays valid for the whole program.
std::span<const CaptionRow> frm_casokno() { return kRows; }

}  // namespace tripdesk::app::translations
