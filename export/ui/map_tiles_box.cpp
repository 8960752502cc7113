/*
 * Builds the map tiles part of the export settings: three radio choices (standard tiles, no tiles,
 * an own URL template), the template edit, the attribution and the key. Each control writes
 * straight into the shared FrmSetexp settings as the user acts, so the settings always hold the
 * live choice; load_from_settings does the reverse and runs at construction. choose is the one
 * path for a choice, and show_template_state then shows or hides the warning under the template.
 * The texts come in Slovak from the Tfrm_setexp caption table.
 */
#include "export/ui/map_tiles_box.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "app/languages.h"
#include "settings/map_tiles.h"
#include "ui/section_heading.h"

using namespace tripdesk::app;

namespace {

// The Slovak text of a control, from the window's translation table (the
// texts live there once, in all four languages).
QString slovak_caption(std::string_view control) {
    // A linear search by control name; the text array counts from zero while language numbers
    // count from 1, hence kSlovak - 1. An unknown name gives an empty text.
    for (const CaptionRow& row : caption_table("Tfrm_setexp"))
        if (row.control == control) return QString::fromUtf8(row.text[kSlovak - 1]);
    return {};
}

// A control with its name and its Slovak text (edits start empty).
template <class Control>
Control* named(const char* name, QWidget* parent) {
    // The object name is the same key the caption was looked up by. Control needs a (QString,
    // QWidget*) constructor, which QLabel, QRadioButton and QLineEdit have.
    auto* control = new Control(slovak_caption(name), parent);
    control->setObjectName(name);
    return control;
}

}  // namespace

MapTilesBox::MapTilesBox(Settings::FrmSetexp& settings, QWidget* parent) : QWidget(parent), settings_(settings) {
    setObjectName("MapTilesBox");
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    lbl_tiles = named<QLabel>("lbl_tiles", this);
    tripdesk::ui::make_section_heading(lbl_tiles);
    rad_tiles0 = named<QRadioButton>("rad_tiles0", this);
    rad_tiles1 = named<QRadioButton>("rad_tiles1", this);
    rad_tiles2 = named<QRadioButton>("rad_tiles2", this);
    // The button ids 0, 1 and 2 are the choice numbers that choose receives through idClicked.
    auto* choices = new QButtonGroup(this);
    choices->addButton(rad_tiles0, 0);
    choices->addButton(rad_tiles1, 1);
    choices->addButton(rad_tiles2, 2);
    edt_tiles = named<QLineEdit>("edt_tiles", this);
    edt_tiles->setPlaceholderText("https://…/{z}/{x}/{y}.png");
    lbl_tilesbad = named<QLabel>("lbl_tilesbad", this);
    lbl_tilesbad->setStyleSheet("color: rgb(166, 30, 77);");
    lbl_tilesbad->setWordWrap(true);
    lbl_tilesbad->hide();
    lbl_tilesattr = named<QLabel>("lbl_tilesattr", this);
    edt_tilesattr = named<QLineEdit>("edt_tilesattr", this);
    lbl_tileskey = named<QLabel>("lbl_tileskey", this);
    edt_tileskey = named<QLineEdit>("edt_tileskey", this);
    lbl_tileskeypozn = named<QLabel>("lbl_tileskeypozn", this);
    lbl_tileskeypozn->setWordWrap(true);

    grid->addWidget(lbl_tiles, 0, 0, 1, 4);
    grid->addWidget(rad_tiles0, 1, 0, 1, 2);
    grid->addWidget(rad_tiles1, 1, 2, 1, 2);
    grid->addWidget(rad_tiles2, 2, 0);
    grid->addWidget(edt_tiles, 2, 1, 1, 3);
    grid->addWidget(lbl_tilesbad, 3, 1, 1, 3);
    grid->addWidget(lbl_tilesattr, 4, 0);
    grid->addWidget(edt_tilesattr, 4, 1, 1, 3);
    grid->addWidget(lbl_tileskey, 5, 0);
    grid->addWidget(edt_tileskey, 5, 1, 1, 3);
    grid->addWidget(lbl_tileskeypozn, 6, 1, 1, 3);
    grid->setColumnStretch(1, 1);

    connect(choices, &QButtonGroup::idClicked, this, &MapTilesBox::choose);
    // Typing a template chooses it.
    connect(edt_tiles, &QLineEdit::textEdited, this, [this] { choose(2); });
    // The attribution and the key are stored on every user edit, whatever the radio choice.
    // textEdited fires only for typing, so the setText calls in load_from_settings and choose do
    // not write back.
    connect(edt_tilesattr, &QLineEdit::textEdited, this,
            [this](const QString& text) { settings_.MapTilesAttribution = text.toStdString(); });
    connect(edt_tileskey, &QLineEdit::textEdited, this,
            [this](const QString& text) { settings_.MapTilesKey = text.toStdString(); });
    load_from_settings();
}

void MapTilesBox::load_from_settings() {
    const std::string tiles = settings_.MapTiles;
    // Checked in this order: standard, then none, else the own template. Only the own template's
    // text goes into the edit; for the other two it is emptied.
    const bool standard = effective_map_tiles(tiles) == kStandardMapTiles;
    const bool none = is_no_map_tiles(tiles);
    (standard ? rad_tiles0 : none ? rad_tiles1 : rad_tiles2)->setChecked(true);
    edt_tiles->setText(standard || none ? QString() : QString::fromStdString(tiles));
    edt_tilesattr->setText(QString::fromStdString(settings_.MapTilesAttribution));
    // Puts the cursor at the start so a long attribution shows its beginning.
    edt_tilesattr->setCursorPosition(0);
    edt_tileskey->setText(QString::fromStdString(settings_.MapTilesKey));
    show_template_state();
}

// Choice 0 replaces whatever attribution the user had with the standard one. Choice 1 leaves the
// attribution as it is.
void MapTilesBox::choose(int choice) {
    if (choice == 0) {
        // The standard tiles come with the attribution their provider asks for.
        settings_.MapTiles = kStandardMapTiles;
        settings_.MapTilesAttribution = kStandardMapTilesAttribution;
        edt_tilesattr->setText(kStandardMapTilesAttribution);
        edt_tilesattr->setCursorPosition(0);
    } else if (choice == 1) {
        settings_.MapTiles = kNoMapTiles;
    } else {
        // Choice 2 also comes from typing, which does not check the radio by itself; the template
        // is stored trimmed.
        rad_tiles2->setChecked(true);
        settings_.MapTiles = edt_tiles->text().trimmed().toStdString();
    }
    show_template_state();
}

void MapTilesBox::show_template_state() {
    // The warning shows only while the own template is chosen and its trimmed text is not a tile
    // template. Choosing standard or none hides it even when the edit still holds a bad text.
    lbl_tilesbad->setVisible(rad_tiles2->isChecked() && !is_tile_template(edt_tiles->text().trimmed().toStdString()));
}
