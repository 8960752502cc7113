#pragma once
// The map pane in the main window: to the right of the trip grid, above the
// speed chart, in a splitter the user can drag. It follows the grid's
// selection as the chart does (every selected day, while it is shown), a
// click on a track point moves the chart's cursor to that moment, and the
// menu item men_mapa (F10) with its button in the status bar shows and hides
// it. Its width and visibility are kept in the settings (MapPaneWidth,
// MapPane).
class MapPane;
class Tfrm_main;

namespace tripdesk::ui {

// Once per main window, after its menu is built.
void attach_map_pane(Tfrm_main& main);

// The pane; null before attach_map_pane.
MapPane* map_pane(const Tfrm_main& main);

// men_mapa: shows the pane when hidden, hides it when shown.
void men_mapaClick(Tfrm_main& main);

}  // namespace tripdesk::ui
