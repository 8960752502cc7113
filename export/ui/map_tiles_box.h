#pragma once
// The export settings window's base-map block: where the HTML pages take
// their map tiles from when no Google Maps key is set. Three choices
// (OpenStreetMap's standard tiles, none with the sketch only, a template of
// the user's), the attribution shown on the map and the key that fills
// {key}, with the note that the key goes into the pages. Every control
// writes its setting at once, like the rest of the window.
#include <QWidget>

#include "settings/settings.h"

class QLabel;
class QLineEdit;
class QRadioButton;

class MapTilesBox : public QWidget {
    Q_OBJECT

public:
    MapTilesBox(tripdesk::app::Settings::FrmSetexp& settings, QWidget* parent);

    // Fills the controls from the settings (after the file was read).
    void load_from_settings();

    QLabel* lbl_tiles = nullptr;
    QRadioButton* rad_tiles0 = nullptr;  // OpenStreetMap's standard tiles
    QRadioButton* rad_tiles1 = nullptr;  // none: the sketch only
    QRadioButton* rad_tiles2 = nullptr;  // the template in edt_tiles
    QLineEdit* edt_tiles = nullptr;
    QLabel* lbl_tilesbad = nullptr;      // shown while the custom template cannot be used
    QLabel* lbl_tilesattr = nullptr;
    QLineEdit* edt_tilesattr = nullptr;
    QLabel* lbl_tileskey = nullptr;
    QLineEdit* edt_tileskey = nullptr;
    QLabel* lbl_tileskeypozn = nullptr;  // the key is written into the pages

private:
    void choose(int choice);
    void show_template_state();

    tripdesk::app::Settings::FrmSetexp& settings_;
};
