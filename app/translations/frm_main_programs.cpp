// The main window's boxes about the two programs it starts (men_run1,
// men_run2): "%1" names the program settings' field, or the path first.
#include "app/translations/tables.h"

namespace tripdesk::app::translations {

namespace {

// Each "%1" and "%2" is filled by number, not by position, so a translation may reorder them but
// must keep each one. For example, msg_program_missing must keep both "%1" (the name) and "%2"
// (the path) in every language. msg_program_open_settings has no placeholder.
constexpr CaptionRow kRows[] = {
    {"msg_program_not_set",
     {"Program sa nespustil: v nastaveniach programu nie je zadané „%1“.",
      "Program nebyl spuštěn: v nastavení programu není zadáno „%1“.",
      "The program was not started: \"%1\" is not set in the program settings.",
      "Das Programm wurde nicht gestartet: „%1“ ist in den Programmeinstellungen nicht angegeben."}},
    {"msg_program_missing",
     {"Program sa nespustil: súbor „%1“ (%2) neexistuje.",
      "Program nebyl spuštěn: soubor „%1“ (%2) neexistuje.",
      "The program was not started: the file \"%1\" (%2) does not exist.",
      "Das Programm wurde nicht gestartet: die Datei „%1“ (%2) existiert nicht."}},
    {"msg_program_open_settings",
     {"Otvoriť nastavenia programu?", "Otevřít nastavení programu?", "Open the program settings?",
      "Programmeinstellungen öffnen?"}},
    {"msg_program_not_started",
     {"Program „%1“ sa nepodarilo spustiť.", "Program „%1“ se nepodařilo spustit.",
      "The program \"%1\" could not be started.", "Das Programm „%1“ konnte nicht gestartet werden."}},
};

}  // namespace

// Returns a span over the static table above; it stays valid for the program's lifetime and is
// never copied.
std::span<const CaptionRow> frm_main_programs() { return kRows; }

}  // namespace tripdesk::app::translations
