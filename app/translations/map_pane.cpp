// The map pane of the main window (MapPane): the clicked point's line, the
// note while the selection is read and the notes on tiles the map could not get.
#include "app/translations/tables.h"
#include "map/map_tile_sources.h"
#include "map/mbtiles.h"

namespace tripdesk::app::translations {

namespace {

constexpr CaptionRow kRows[] = {
    // A clicked track point: its time and speed.
    {"point", {"%s, rýchlosť %s km/h", "%s, rychlost %s km/h", "%s, speed %s km/h", "%s, Geschwindigkeit %s km/h"}},
    // The selected days are still being read; the previous picture stays meanwhile.
    {"loading", {"načítava sa…", "načítá se…", "loading…", "wird geladen…"}},
    text_row(map::kPackUnreadableText, "Balík dlaždic %s nelze číst: %s", "The tile pack %s cannot be read: %s",
             "Das Kachelpaket %s kann nicht gelesen werden: %s"),
    text_row(map::kServerIncompleteText, "Server dlaždic nedal všechny dlaždice (%s), mapa ukazuje, co je v mezipaměti.",
             "The tile server did not give every tile (%s); the map shows what is in the cache.",
             "Der Kachelserver lieferte nicht alle Kacheln (%s); die Karte zeigt, was im Zwischenspeicher liegt."),
    text_row(map::kTemplateUnusableText,
             "Šablonu dlaždic MapTiles nelze použít (jen https://, http:// pouze na tento počítač).",
             "The tile template MapTiles cannot be used (https:// only, http:// only to this computer).",
             "Die Kachelvorlage MapTiles ist nicht verwendbar (nur https://, http:// nur zu diesem Computer)."),
};

}  // namespace

std::span<const CaptionRow> map_pane() { return kRows; }

}  // namespace tripdesk::app::translations
