// The export settings window's pages besides the exports: the journal's,
// the fleet's and the map's. Each control writes its setting at once, as on
// the exports' page; a text that the journal or the fleet could not use
// stays as typed and a red line under it says so.
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <string>

#include "common/io_error.h"
#include "common/time_zone.h"
#include "export/ui/frm_setexp.h"
#include "export/ui/map_tiles_box.h"
#include "settings/work_hours.h"
#include "ui/desktop.h"
#include "ui/dialog_folders.h"
#include "ui/section_heading.h"
#include "ui/shell.h"

namespace {

// Creates a label owned by the page, with only its object name set. No text is given here.
QLabel* page_label(const char* name, QWidget* page) {
    auto* label = new QLabel(page);
    label->setObjectName(name);
    return label;
}

// The same kind of label, styled as a section heading by make_section_heading.
QLabel* heading_label(const char* name, QWidget* page) {
    QLabel* label = page_label(name, page);
    tripdesk::ui::make_section_heading(label);
    return label;
}

// A red note under a field, hidden while the field's text can be used.
QLabel* warning_label(const char* name, QWidget* page) {
    QLabel* label = page_label(name, page);
    label->setStyleSheet("color: rgb(166, 30, 77);");
    label->setWordWrap(true);
    // Starts hidden. show_journal_rule_state shows it when the field's stored value fails its
    // check, and word wrap lets a long note break.
    label->hide();
    return label;
}

// A spin box clamped to [minimum, maximum]. The suffix is decoded as UTF-8 and shown after the
// number, e.g. " m" for the radius.
QSpinBox* number_box(const char* name, int minimum, int maximum, const char* suffix, QWidget* page) {
    auto* box = new QSpinBox(page);
    box->setObjectName(name);
    box->setRange(minimum, maximum);
    box->setSuffix(QString::fromUtf8(suffix));
    return box;
}

// A caption and its number box on one row of a page's grid.
void add_number_row(QGridLayout* grid, int row, const char* label_name, QSpinBox* box) {
    // The caption spans columns 0 and 1 and the box sits in column 2. grid->parentWidget() is the
    // page, because each page's grid is built on its page.
    grid->addWidget(page_label(label_name, grid->parentWidget()), row, 0, 1, 2);
    grid->addWidget(box, row, 2);
}

// True when TimeZone::load accepts the name and false when it throws IoError; any other exception
// reaches the caller. The loaded zone itself is discarded.
bool is_known_zone(const std::string& name) {
    try {
        tripdesk::TimeZone::load(name);
        return true;
    } catch (const tripdesk::IoError&) {
        return false;
    }
}

QString q(const std::string& s) { return QString::fromStdString(s); }

// The journal's profiles, as JournalProfile names them: whose rules decide
// the journal's required fields.
constexpr const char* kProfiles[] = {"SK", "CZ", "DE", "AT"};

}  // namespace

QWidget* Tfrm_setexp::build_journal_page() {
    auto* page = new QWidget;
    page->setObjectName("tab_dennik");
    auto* grid = new QGridLayout(page);
    // The journal's default output folder becomes the design_folder of folder row 5.
    const auto folders = tripdesk::app::default_folders(shell_.user_home());
    lbl_vyp5 = heading_label("lbl_vyp5", page);
    grid->addWidget(lbl_vyp5, 0, 0, 1, 3);
    add_folder_row(grid, 1, 5, q(folders.journal_output));
    grid->addWidget(heading_label("lbl_pravidla", page), 2, 0, 1, 3);
    // Range 10 to 5000 m, so a stored radius outside it is clamped when loaded; for example, 7
    // becomes 10.
    spn_radius = number_box("spn_radius", 10, 5000, " m", page);
    add_number_row(grid, 3, "lbl_radius", spn_radius);
    grid->addWidget(page_label("lbl_workhours", page), 4, 0, 1, 3);
    edt_workhours = new QLineEdit(page);
    edt_workhours->setObjectName("edt_workhours");
    grid->addWidget(edt_workhours, 5, 0, 1, 3);
    lbl_workhoursbad = warning_label("lbl_workhoursbad", page);
    grid->addWidget(lbl_workhoursbad, 6, 0, 1, 3);
    grid->addWidget(page_label("lbl_timezone", page), 7, 0, 1, 3);
    edt_timezone = new QLineEdit(page);
    edt_timezone->setObjectName("edt_timezone");
    grid->addWidget(edt_timezone, 8, 0, 1, 3);
    lbl_timezonebad = warning_label("lbl_timezonebad", page);
    grid->addWidget(lbl_timezonebad, 9, 0, 1, 3);
    spn_lockdays = number_box("spn_lockdays", 0, 366, "", page);
    add_number_row(grid, 10, "lbl_lockdays", spn_lockdays);
    cmb_profile = new QComboBox(page);
    cmb_profile->setObjectName("cmb_profile");
    cmb_profile->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Entries start with empty text and carry their code as item data. translate_profiles fills
    // their texts by index, so their order must stay that of kProfiles.
    for (const char* code : kProfiles) cmb_profile->addItem(QString(), QString::fromLatin1(code));
    translate_profiles();
    grid->addWidget(page_label("lbl_profile", page), 11, 0, 1, 2);
    grid->addWidget(cmb_profile, 11, 2);
    grid->addWidget(heading_label("lbl_firma", page), 12, 0, 1, 3);
    edt_company = new QLineEdit(page);
    edt_company->setObjectName("edt_company");
    // Room for a company's full name, not only for a number box's width.
    edt_company->setMinimumWidth(edt_company->fontMetrics().averageCharWidth() * 40);
    grid->addWidget(page_label("lbl_company", page), 13, 0);
    grid->addWidget(edt_company, 13, 1, 1, 2);
    edt_companyid = new QLineEdit(page);
    edt_companyid->setObjectName("edt_companyid");
    grid->addWidget(page_label("lbl_companyid", page), 14, 0);
    grid->addWidget(edt_companyid, 14, 1, 1, 2);
    // Column 0 takes spare width, and row 15, left empty, takes spare height, so the rows stay
    // packed at the top.
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(15, 1);

    // A reference into the live settings, not a copy, so each lambda below writes straight into
    // what the exports read.
    auto& s = shell_.settings().frm_setexp;
    connect(spn_radius, &QSpinBox::valueChanged, this, [&s](int metres) { s.JournalPlaceRadius = metres; });
    // Text fields store their trimmed text while still showing what was typed, so " ab " is stored
    // as "ab". Both the hours and the zone handlers then recheck the two warnings.
    connect(edt_workhours, &QLineEdit::textChanged, this, [&s, this](const QString& text) {
        s.JournalWorkHours = text.trimmed().toStdString();
        show_journal_rule_state();
    });
    connect(edt_timezone, &QLineEdit::textChanged, this, [&s, this](const QString& text) {
        s.JournalTimeZone = text.trimmed().toStdString();
        show_journal_rule_state();
    });
    connect(spn_lockdays, &QSpinBox::valueChanged, this, [&s](int days) { s.JournalLockDays = days; });
    // Stores the entry's code from its item data, not its translated text, so the setting is the
    // same in every language.
    connect(cmb_profile, &QComboBox::currentIndexChanged, this,
            [&s, this] { s.JournalProfile = cmb_profile->currentData().toString().toStdString(); });
    connect(edt_company, &QLineEdit::textChanged, this,
            [&s](const QString& text) { s.JournalCompany = text.trimmed().toStdString(); });
    connect(edt_companyid, &QLineEdit::textChanged, this,
            [&s](const QString& text) { s.JournalCompanyId = text.trimmed().toStdString(); });
    // Retranslates the profile entries whenever the shell's language changes. The current index,
    // and so the setting, stays as it is.
    connect(&shell_, &tripdesk::ui::Shell::language_changed, this, &Tfrm_setexp::translate_profiles);
    return page;
}

// Folder row 6 and four limits. Each box writes its setting on every value change, as the journal
// page's boxes do.
QWidget* Tfrm_setexp::build_fleet_page() {
    auto* page = new QWidget;
    page->setObjectName("tab_flotila");
    auto* grid = new QGridLayout(page);
    const auto folders = tripdesk::app::default_folders(shell_.user_home());
    lbl_vyp6 = heading_label("lbl_vyp6", page);
    grid->addWidget(lbl_vyp6, 0, 0, 1, 3);
    add_folder_row(grid, 1, 6, q(folders.fleet_output));
    grid->addWidget(heading_label("lbl_limity", page), 2, 0, 1, 3);
    // The ranges are 30 to 300 km/h, 1 to 3600 s, 1 to 366 days and 0 to 100000 km. Loading a
    // value outside one of them clamps it.
    spn_speedlimit = number_box("spn_speedlimit", 30, 300, " km/h", page);
    add_number_row(grid, 3, "lbl_speedlimit", spn_speedlimit);
    spn_speedsecs = number_box("spn_speedsecs", 1, 3600, " s", page);
    add_number_row(grid, 4, "lbl_speedsecs", spn_speedsecs);
    spn_gapdays = number_box("spn_gapdays", 1, 366, "", page);
    add_number_row(grid, 5, "lbl_gapdays", spn_gapdays);
    spn_privatekm = number_box("spn_privatekm", 0, 100000, " km", page);
    add_number_row(grid, 6, "lbl_privatekm", spn_privatekm);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(7, 1);

    auto& s = shell_.settings().frm_setexp;
    connect(spn_speedlimit, &QSpinBox::valueChanged, this, [&s](int kmh) { s.FleetSpeedLimit = kmh; });
    connect(spn_speedsecs, &QSpinBox::valueChanged, this, [&s](int seconds) { s.FleetSpeedSeconds = seconds; });
    connect(spn_gapdays, &QSpinBox::valueChanged, this, [&s](int days) { s.FleetGapDays = days; });
    connect(spn_privatekm, &QSpinBox::valueChanged, this, [&s](int km) { s.FleetPrivateLimit = km; });
    return page;
}

QWidget* Tfrm_setexp::build_map_page() {
    auto* page = new QWidget;
    page->setObjectName("tab_mapa");
    auto* grid = new QGridLayout(page);
    // The tile box gets the same settings struct. It is filled by its own load_from_settings,
    // which load_pages_from_settings calls.
    tiles_box = new MapTilesBox(shell_.settings().frm_setexp, page);
    grid->addWidget(tiles_box, 0, 0, 1, 3);
    lbl_vyp7 = heading_label("lbl_vyp7", page);
    grid->addWidget(lbl_vyp7, 1, 0, 1, 3);
    grid->addWidget(page_label("lbl_tilesfile", page), 2, 0, 1, 3);
    edt_tilesfile = new QLineEdit(page);
    edt_tilesfile->setObjectName("edt_tilesfile");
    // A click opens btn_tilesfileClick's chooser. The path it picks goes into edt_tilesfile, whose
    // textChanged handler stores it.
    btn_tilesfile = new QPushButton("...", page);
    btn_tilesfile->setObjectName("btn_tilesfile");
    btn_tilesfile->setFixedWidth(30);
    grid->addWidget(edt_tilesfile, 3, 0, 1, 2);
    grid->addWidget(btn_tilesfile, 3, 2);
    // 0 to 100000 MiB.
    spn_cachemb = number_box("spn_cachemb", 0, 100000, " MiB", page);
    add_number_row(grid, 4, "lbl_cachemb", spn_cachemb);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(5, 1);

    auto& s = shell_.settings().frm_setexp;
    connect(edt_tilesfile, &QLineEdit::textChanged, this,
            [&s](const QString& path) { s.MapTilesFile = path.trimmed().toStdString(); });
    connect(btn_tilesfile, &QPushButton::clicked, this, &Tfrm_setexp::btn_tilesfileClick);
    connect(spn_cachemb, &QSpinBox::valueChanged, this, [&s](int mib) { s.MapTilesCacheMB = mib; });
    return page;
}

void Tfrm_setexp::load_pages_from_settings() {
    // A copy: each control writes its setting back as it is filled.
    const auto values = shell_.settings().frm_setexp;
    spn_radius->setValue(values.JournalPlaceRadius);
    edt_workhours->setText(q(values.JournalWorkHours));
    edt_timezone->setText(q(values.JournalTimeZone));
    spn_lockdays->setValue(values.JournalLockDays);
    // A profile the journal does not know counts as SK there, and so here.
    cmb_profile->setCurrentIndex(std::max(0, cmb_profile->findData(q(values.JournalProfile).trimmed().toUpper())));
    edt_company->setText(q(values.JournalCompany));
    edt_companyid->setText(q(values.JournalCompanyId));
    spn_speedlimit->setValue(values.FleetSpeedLimit);
    spn_speedsecs->setValue(values.FleetSpeedSeconds);
    spn_gapdays->setValue(values.FleetGapDays);
    spn_privatekm->setValue(values.FleetPrivateLimit);
    edt_tilesfile->setText(q(values.MapTilesFile));
    spn_cachemb->setValue(values.MapTilesCacheMB);
    tiles_box->load_from_settings();
    // A hand-edited number outside a box's range becomes what the box shows.
    auto& s = shell_.settings().frm_setexp;
    // Written explicitly because a box that already shows the clamped value emits no valueChanged.
    // With a stored radius of 7 and the box already at 10, the setting would stay 7 without this
    // line. The profile line below does the same for an unknown code and stores "SK".
    s.JournalPlaceRadius = spn_radius->value();
    s.JournalLockDays = spn_lockdays->value();
    s.JournalProfile = cmb_profile->currentData().toString().toStdString();
    s.FleetSpeedLimit = spn_speedlimit->value();
    s.FleetSpeedSeconds = spn_speedsecs->value();
    s.FleetGapDays = spn_gapdays->value();
    s.FleetPrivateLimit = spn_privatekm->value();
    s.MapTilesCacheMB = spn_cachemb->value();
    // setText with unchanged text emits no textChanged, so the warnings are refreshed here rather
    // than left to the handlers.
    show_journal_rule_state();
}

void Tfrm_setexp::show_journal_rule_state() {
    const auto& s = shell_.settings().frm_setexp;
    // Checks the live, trimmed values. Hours that WorkHours::parse rejects show their warning, and
    // so does a zone that is_known_zone rejects.
    lbl_workhoursbad->setVisible(!tripdesk::app::WorkHours::parse(s.JournalWorkHours));
    lbl_timezonebad->setVisible(!is_known_zone(s.JournalTimeZone));
}

void Tfrm_setexp::translate_profiles() {
    // Item i's text is looked up under "profile_" plus kProfiles[i], e.g. "profile_CZ" for index
    // 1. This relies on the combo holding the kProfiles entries in that order, as
    // build_journal_page adds them.
    for (int i = 0; i < cmb_profile->count(); ++i)
        cmb_profile->setItemText(i, shell_.text("Tfrm_setexp", (std::string("profile_") + kProfiles[i]).c_str()));
    // Its size hint follows the entries; the minimum makes the layout give it that room.
    cmb_profile->setMinimumWidth(cmb_profile->sizeHint().width());
}

void Tfrm_setexp::btn_tilesfileClick() {
    auto& last_used = shell_.settings().dialogs.TilePackFolder;
    // The chooser starts at the typed path when there is one. Otherwise it starts at the folder
    // last used for a tile pack, with the user's home as dialog_start_folder's fallback.
    const QString start = edt_tilesfile->text().trimmed().isEmpty()
                              ? tripdesk::ui::dialog_start_folder(last_used, q(shell_.user_home()))
                              : edt_tilesfile->text().trimmed();
    const QString path = shell_.desktop().open_file(
        this, {.caption = windowTitle(), .folder = start, .filter = shell_.text("Tfrm_setexp", "dlg_tilepack")});
    // An empty path, from a cancelled chooser, leaves both the remembered folder and the field
    // unchanged.
    if (path.isEmpty()) return;
    tripdesk::ui::remember_dialog_folder(last_used, path);
    // setText fires textChanged, which stores the trimmed path in MapTilesFile.
    edt_tilesfile->setText(path);
}
