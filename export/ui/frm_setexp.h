#pragma once
// The export settings window, on four tabs. Exports: output folders,
// resolutions, minimum stop, the dBase export's time shift, the e-mail and
// "ignorovať" options, the GPX export's folder and options. Journal: its
// folder, the place radius, the working hours, the time zone, the lock days,
// the profile and the company with its ID. Fleet: its
// folder and limits. Map: the base map of the HTML pages, the offline tile
// pack and the tile cache's size (frm_setexp_pages.cpp). Every control holds
// the live value of its setting: a change goes straight into the main
// window's settings object, which the exports read.
#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QSpinBox;
class QTabWidget;
class HorizontalUpDown;
class MapTilesBox;

namespace tripdesk::ui {
class Shell;
}

class Tfrm_setexp : public QWidget {
    Q_OBJECT

public:
    explicit Tfrm_setexp(tripdesk::ui::Shell& shell);

    // Fills the controls from the settings (after the file was read).
    void load_from_settings();
    // The time-shift label for the up-down's position.
    void VypisPosun();
    void btn_ulozitClick();
    // The folder chooser of "..." button i (0: logbook, 1: KML, 2: MRP, 3: HTML, 4: GPX,
    // 5: journal, 6: fleet).
    void VyberAdresaru(int i);
    // The chooser of the offline tile pack.
    void btn_tilesfileClick();

    QTabWidget* pgc_setexp = nullptr;  // pages tab_export, tab_dennik, tab_flotila, tab_mapa
    std::array<QLineEdit*, 7> edt_dir{};
    std::array<QPushButton*, 7> btn_dir{};
    QLabel* lbl_vyp0 = nullptr;   // logbook format caption
    QLabel* lbl_vyp0s = nullptr;  // its shadow
    QLabel* lbl_vyp1 = nullptr;   // KML format caption
    QLabel* lbl_vyp1s = nullptr;  // its shadow
    QLabel* lbl_vyp2 = nullptr;   // MRP caption
    QLabel* lbl_vyp3 = nullptr;   // HTML caption
    QLabel* lbl_vyp4 = nullptr;   // GPX caption
    QLabel* lbl_vyp5 = nullptr;   // journal caption
    QLabel* lbl_vyp6 = nullptr;   // fleet caption
    QLabel* lbl_vyp7 = nullptr;   // the program's own map caption
    QScrollBar* scr_pres0 = nullptr;
    QScrollBar* scr_pres1 = nullptr;
    QScrollBar* scr_pres2 = nullptr;
    QScrollBar* scr_zast2 = nullptr;
    QLabel* lbl_pres0 = nullptr;
    QLabel* lbl_pres1 = nullptr;
    QLabel* lbl_pres2 = nullptr;
    QLabel* lbl_zast2 = nullptr;
    HorizontalUpDown* btn_updown = nullptr;
    QLabel* lbl_posun = nullptr;
    std::array<QCheckBox*, 4> chk_mail{};  // logbook, KML, HTML, GPX
    QCheckBox* chk_sluz = nullptr;
    QCheckBox* chk_krat = nullptr;
    QCheckBox* chk_gpxsukr = nullptr;  // GpxSkipPrivate
    MapTilesBox* tiles_box = nullptr;  // base map of the HTML pages
    // The journal's page.
    QSpinBox* spn_radius = nullptr;          // JournalPlaceRadius
    QLineEdit* edt_workhours = nullptr;      // JournalWorkHours
    QLabel* lbl_workhoursbad = nullptr;      // shown while the working hours cannot be read
    QLineEdit* edt_timezone = nullptr;       // JournalTimeZone
    QLabel* lbl_timezonebad = nullptr;       // shown while the zone is not in the system's database
    QSpinBox* spn_lockdays = nullptr;        // JournalLockDays
    QComboBox* cmb_profile = nullptr;        // JournalProfile: SK, CZ, DE, AT
    QLineEdit* edt_company = nullptr;        // JournalCompany
    QLineEdit* edt_companyid = nullptr;      // JournalCompanyId
    // The fleet's page.
    QSpinBox* spn_speedlimit = nullptr;      // FleetSpeedLimit
    QSpinBox* spn_speedsecs = nullptr;       // FleetSpeedSeconds
    QSpinBox* spn_gapdays = nullptr;         // FleetGapDays
    QSpinBox* spn_privatekm = nullptr;       // FleetPrivateLimit
    // The map's page.
    QLineEdit* edt_tilesfile = nullptr;      // MapTilesFile
    QPushButton* btn_tilesfile = nullptr;
    QSpinBox* spn_cachemb = nullptr;         // MapTilesCacheMB
    QPushButton* btn_ulozit = nullptr;
    QPushButton* btn_zatvor = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* build_export_page();
    QWidget* build_journal_page();
    QWidget* build_fleet_page();
    QWidget* build_map_page();
    // Folder row i (edt_dir, btn_dir) in a page's grid.
    void add_folder_row(QGridLayout* grid, int row, int i, const QString& design_folder);
    void load_pages_from_settings();
    void show_journal_rule_state();
    // The profiles' names in the active language.
    void translate_profiles();
    QScrollBar* add_scroll_row(QGridLayout* grid, int row, const char* name, const char* label_name, int minimum,
                               int maximum, int value, QLabel** label);
    void update_scroll_labels();
    void set_folder(int i, const QString& folder);
    void FormShow();

    tripdesk::ui::Shell& shell_;
};
