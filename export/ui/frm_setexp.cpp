/*
 * Builds the export settings window: a tab widget whose first page holds the output folders with
 * their choosers, the resolution and stop-length scroll bars, the e-mail boxes, the time shift and
 * the stop-list options, followed by three more pages. Every control writes its setting into the
 * shell's settings object as soon as it changes, so there is no save step; load_from_settings
 * fills the controls whenever the shell reports loaded settings and then copies the controls'
 * values back. Folder edits go through set_folder, which pairs a line edit with its settings field
 * by index, and btn_ulozit resets part of the values after a confirmation.
 */
#include "export/ui/frm_setexp.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

#include "ui/captions.h"
#include "ui/desktop.h"
#include "ui/section_heading.h"
#include "ui/shell.h"
#include "ui/named_widget.h"
#include "export/ui/map_tiles_box.h"
#include "export/ui/up_down.h"
#include "settings/settings_labels.h"

namespace {

// Design values, shown until the settings are loaded, and the reset values.
constexpr int kDesignPres0 = 130;
constexpr int kDesignPres1 = 60;
constexpr int kDesignPres2 = 100;
constexpr int kDesignZast2 = 110;
// The reset values differ from the design ones only for the KML resolution, 20 against 60; the
// HTML resolution and stop length have no reset value.
constexpr int kResetPres0 = 130;
constexpr int kResetPres1 = 20;

QString q(const std::string& s) { return QString::fromStdString(s); }

// A section heading over its white copy one pixel below and right.
void add_shadowed(QGridLayout* grid, int row, QLabel* caption, QLabel* shadow) {
    tripdesk::ui::make_section_heading(caption);
    shadow->setStyleSheet("color: white; font-weight: bold; padding-left: 1px; padding-top: 1px;");
    // The shadow is added first and the caption raised after, so the caption paints over its white
    // copy in the same four-column cell.
    grid->addWidget(shadow, row, 0, 1, 4);
    grid->addWidget(caption, row, 0, 1, 4);
    caption->raise();
}

}  // namespace

Tfrm_setexp::Tfrm_setexp(tripdesk::ui::Shell& shell) : QWidget(nullptr, Qt::Window), shell_(shell) {
    setObjectName("Tfrm_setexp");
    auto* layout = new QVBoxLayout(this);
    pgc_setexp = new QTabWidget(this);
    pgc_setexp->setObjectName("pgc_setexp");
    pgc_setexp->addTab(build_export_page(), QString());
    pgc_setexp->addTab(build_journal_page(), QString());
    pgc_setexp->addTab(build_fleet_page(), QString());
    pgc_setexp->addTab(build_map_page(), QString());
    layout->addWidget(pgc_setexp);

    btn_ulozit = new QPushButton(this);
    btn_ulozit->setObjectName("btn_ulozit");
    btn_zatvor = new QPushButton(this);
    btn_zatvor->setObjectName("btn_zatvor");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btn_ulozit);
    buttons->addStretch(1);
    buttons->addWidget(btn_zatvor);
    layout->addLayout(buttons);
    connect(btn_ulozit, &QPushButton::clicked, this, &Tfrm_setexp::btn_ulozitClick);
    connect(btn_zatvor, &QPushButton::clicked, this, &QWidget::close);

    // Filling the labels now makes them show the design values rather than nothing until settings
    // arrive.
    update_scroll_labels();
    VypisPosun();
    // Only loads signalled after this connection reach the window.
    connect(&shell, &tripdesk::ui::Shell::settings_loaded, this, &Tfrm_setexp::load_from_settings);
    tripdesk::ui::apply_first_captions(this, "Tfrm_setexp");
}

QWidget* Tfrm_setexp::build_export_page() {
    auto* page = new QWidget;
    page->setObjectName("tab_export");
    auto* grid = new QGridLayout(page);
    const auto folders = tripdesk::app::default_folders(shell_.user_home());

    lbl_vyp0 = tripdesk::ui::named<QLabel>("lbl_vyp0", page);
    lbl_vyp0s = tripdesk::ui::named<QLabel>("lbl_vyp0s", page);
    lbl_vyp1 = tripdesk::ui::named<QLabel>("lbl_vyp1", page);
    lbl_vyp1s = tripdesk::ui::named<QLabel>("lbl_vyp1s", page);
    lbl_vyp3 = tripdesk::ui::named<QLabel>("lbl_vyp3", page);
    lbl_vyp2 = tripdesk::ui::named<QLabel>("lbl_vyp2", page);
    lbl_vyp4 = tripdesk::ui::named<QLabel>("lbl_vyp4", page);

    // One block per output: caption, folder with chooser and e-mail box, resolution.
    const QString design_folders[5] = {q(folders.logbook_output), q(folders.kml_output), q(folders.mrp_design),
                                       q(folders.html_output), q(folders.gpx_output)};
    // Block rows by folder index: logbook 0, KML 3, MRP 9, HTML 6, GPX 14, so HTML sits above MRP
    // on the page; each folder row is the row after its block's heading.
    const int block_row[5] = {0, 3, 9, 6, 14};
    for (int i = 0; i < 5; ++i) add_folder_row(grid, block_row[i] + 1, i, design_folders[i]);
    add_shadowed(grid, 0, lbl_vyp0, lbl_vyp0s);
    add_shadowed(grid, 3, lbl_vyp1, lbl_vyp1s);
    const std::pair<QLabel*, int> headings[] = {{lbl_vyp3, 6}, {lbl_vyp2, 9}, {lbl_vyp4, 14}};
    for (const auto& [heading, row] : headings) {
        tripdesk::ui::make_section_heading(heading);
        grid->addWidget(heading, row, 0, 1, 4);
    }
    // The e-mail boxes sit in column 3 of the logbook, KML, HTML and GPX folder rows (1, 4, 7,
    // 15); the MRP folder row 10 has none, and chk_mail index 2 is the HTML box.
    const int mail_row[4] = {1, 4, 7, 15};
    for (int i = 0; i < 4; ++i) {
        chk_mail[i] = new QCheckBox(page);
        chk_mail[i]->setObjectName(QString("chk_mail%1").arg(i));
        grid->addWidget(chk_mail[i], mail_row[i], 3);
    }

    scr_pres0 = add_scroll_row(grid, 2, "scr_pres0", "lbl_pres0", 1, 500, kDesignPres0, &lbl_pres0);
    // Only the logbook bar gets a page step of 100; the other bars keep Qt's default.
    scr_pres0->setPageStep(100);
    scr_pres1 = add_scroll_row(grid, 5, "scr_pres1", "lbl_pres1", 1, 500, kDesignPres1, &lbl_pres1);
    scr_pres2 = add_scroll_row(grid, 8, "scr_pres2", "lbl_pres2", 1, 900, kDesignPres2, &lbl_pres2);
    // The stop length, 10 to 900, is ZastaveniaHTML, which stop_list_options passes on as the stop
    // list's min_stop_seconds.
    scr_zast2 = add_scroll_row(grid, 12, "scr_zast2", "lbl_zast2", 10, 900, kDesignZast2, &lbl_zast2);
    grid->addWidget(tripdesk::ui::named<QLabel>("lbl_zast2pozn", page), 12, 3);

    grid->addWidget(tripdesk::ui::named<QLabel>("lbl_posuncap", page), 11, 0, 1, 2);
    // Built with -24 and 24 as its limits; the position is stored as TimeOffMRP, which the stop
    // list reads in half hours, so the range spans 12 hours either way.
    btn_updown = new HorizontalUpDown(-24, 24, page);
    btn_updown->setObjectName("btn_updown");
    lbl_posun = tripdesk::ui::named<QLabel>("lbl_posun", page);
    grid->addWidget(btn_updown, 11, 2);
    grid->addWidget(lbl_posun, 11, 3);
    connect(btn_updown, &HorizontalUpDown::clicked, this, [this] {
        shell_.settings().frm_setexp.TimeOffMRP = btn_updown->position();
        VypisPosun();
    });

    chk_sluz = new QCheckBox(page);
    chk_sluz->setObjectName("chk_sluz");
    chk_krat = new QCheckBox(page);
    chk_krat->setObjectName("chk_krat");
    grid->addWidget(chk_sluz, 13, 0, 1, 2);
    grid->addWidget(chk_krat, 13, 2, 1, 2);
    chk_gpxsukr = new QCheckBox(page);
    chk_gpxsukr->setObjectName("chk_gpxsukr");
    grid->addWidget(chk_gpxsukr, 16, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(17, 1);

    // Every control writes its setting at once: the exports read the settings object.
    auto& s = shell_.settings().frm_setexp;
    // The lambdas keep this reference into the shell's settings for the window's whole life; each
    // bar change also refreshes the label texts.
    connect(scr_pres0, &QScrollBar::valueChanged, this, [&s, this](int v) { s.ResolutionKJ = v; update_scroll_labels(); });
    connect(scr_pres1, &QScrollBar::valueChanged, this, [&s, this](int v) { s.ResolutionKML = v; update_scroll_labels(); });
    connect(scr_pres2, &QScrollBar::valueChanged, this, [&s, this](int v) { s.ResolutionHTML = v; update_scroll_labels(); });
    connect(scr_zast2, &QScrollBar::valueChanged, this, [&s, this](int v) { s.ZastaveniaHTML = v; update_scroll_labels(); });
    connect(chk_mail[0], &QCheckBox::toggled, this, [&s](bool on) { s.EmailKJ = on; });
    connect(chk_mail[1], &QCheckBox::toggled, this, [&s](bool on) { s.EmailKML = on; });
    connect(chk_mail[2], &QCheckBox::toggled, this, [&s](bool on) { s.EmailHTML = on; });
    connect(chk_mail[3], &QCheckBox::toggled, this, [&s](bool on) { s.EmailGPX = on; });
    connect(chk_gpxsukr, &QCheckBox::toggled, this, [&s](bool on) { s.GpxSkipPrivate = on; });
    // IgnoreSluz and IgnoreKrat become the stop list's ignore_private and ignore_short_trips
    // through stop_list_options.
    connect(chk_sluz, &QCheckBox::toggled, this, [&s](bool on) { s.IgnoreSluz = on; });
    connect(chk_krat, &QCheckBox::toggled, this, [&s](bool on) { s.IgnoreKrat = on; });
    return page;
}

void Tfrm_setexp::add_folder_row(QGridLayout* grid, int row, int i, const QString& design_folder) {
    QWidget* page = grid->parentWidget();
    edt_dir[i] = new QLineEdit(design_folder, page);
    edt_dir[i]->setObjectName(QString("edt_dir%1").arg(i));
    // The field takes no typing; its text changes through set_folder, which also stores it in the
    // settings.
    edt_dir[i]->setReadOnly(true);
    btn_dir[i] = new QPushButton("...", page);
    btn_dir[i]->setObjectName(QString("btn_dir%1").arg(i));
    btn_dir[i]->setFixedWidth(30);
    grid->addWidget(edt_dir[i], row, 0, 1, 2);
    grid->addWidget(btn_dir[i], row, 2);
    // i is captured by value, so each button opens the chooser for its own folder.
    connect(btn_dir[i], &QPushButton::clicked, this, [this, i] { VyberAdresaru(i); });
}

QScrollBar* Tfrm_setexp::add_scroll_row(QGridLayout* grid, int row, const char* name, const char* label_name,
                                        int minimum, int maximum, int value, QLabel** label) {
    auto* bar = new QScrollBar(Qt::Horizontal, this);
    bar->setObjectName(name);
    bar->setRange(minimum, maximum);
    // The value is set before any connection exists, so the design value writes nothing into the
    // settings.
    bar->setValue(value);
    *label = tripdesk::ui::named<QLabel>(label_name, this);
    (*label)->setMinimumWidth(60);
    grid->addWidget(bar, row, 0, 1, 2);
    grid->addWidget(*label, row, 2, 1, 1);
    return bar;
}

void Tfrm_setexp::load_from_settings() {
    // Each control writes its setting back when it changes; a copy keeps the
    // values while the controls are filled one by one.
    const auto values = shell_.settings().frm_setexp;
    scr_pres0->setValue(values.ResolutionKJ);
    scr_pres1->setValue(values.ResolutionKML);
    // setValue clamps to the bar's range: a stored ResolutionHTML of 1000 shows as 900, and 0 as
    // 1.
    scr_pres2->setValue(values.ResolutionHTML);
    scr_zast2->setValue(values.ZastaveniaHTML);
    // Indices 5 and 6 are the journal and fleet folders, stored in OutputDirJournal and
    // OutputDirFleet.
    set_folder(0, q(values.OutputDirKJ));
    set_folder(1, q(values.OutputDirKML));
    set_folder(2, q(values.DatabasesMRP));
    set_folder(3, q(values.OutputDirHTML));
    set_folder(4, q(values.OutputDirGPX));
    set_folder(5, q(values.OutputDirJournal));
    set_folder(6, q(values.OutputDirFleet));
    chk_mail[0]->setChecked(values.EmailKJ);
    chk_mail[1]->setChecked(values.EmailKML);
    chk_mail[2]->setChecked(values.EmailHTML);
    chk_mail[3]->setChecked(values.EmailGPX);
    chk_gpxsukr->setChecked(values.GpxSkipPrivate);
    chk_sluz->setChecked(values.IgnoreSluz);
    chk_krat->setChecked(values.IgnoreKrat);
    btn_updown->set_position(values.TimeOffMRP);
    load_pages_from_settings();
    // A hand-edited value outside a control's range becomes what the control shows.
    auto& s = shell_.settings().frm_setexp;
    // A signal fires only on a change: with the bar already at 900, a stored 1000 clamps to 900
    // silently and the lambda never writes it, so the values are copied back here.
    s.ResolutionKJ = scr_pres0->value();
    s.ResolutionKML = scr_pres1->value();
    s.ResolutionHTML = scr_pres2->value();
    s.ZastaveniaHTML = scr_zast2->value();
    s.TimeOffMRP = btn_updown->position();
    s.EmailKJ = chk_mail[0]->isChecked();
    s.EmailKML = chk_mail[1]->isChecked();
    s.EmailHTML = chk_mail[2]->isChecked();
    s.EmailGPX = chk_mail[3]->isChecked();
    s.GpxSkipPrivate = chk_gpxsukr->isChecked();
    s.IgnoreSluz = chk_sluz->isChecked();
    s.IgnoreKrat = chk_krat->isChecked();
    // The labels are refreshed for the same reason: a clamp that changes nothing fires no handler.
    update_scroll_labels();
    VypisPosun();
}

void Tfrm_setexp::update_scroll_labels() {
    using namespace tripdesk::app;
    lbl_pres0->setText(q(resolution_label(scr_pres0->value())));
    lbl_pres1->setText(q(resolution_label(scr_pres1->value())));
    lbl_pres2->setText(q(resolution_label(scr_pres2->value())));
    lbl_zast2->setText(q(stop_label(scr_zast2->value())));
}

void Tfrm_setexp::VypisPosun() { lbl_posun->setText(q(tripdesk::app::time_shift_label(btn_updown->position()))); }

// Index i picks both the line edit and the settings field: 0 logbook, 1 KML, 2 MRP databases, 3
// HTML, 4 GPX, 5 journal, 6 fleet; it must lie in 0..6.
void Tfrm_setexp::set_folder(int i, const QString& folder) {
    edt_dir[i]->setText(folder);
    auto& s = shell_.settings().frm_setexp;
    std::string* targets[7] = {&s.OutputDirKJ,  &s.OutputDirKML,     &s.DatabasesMRP,  &s.OutputDirHTML,
                               &s.OutputDirGPX, &s.OutputDirJournal, &s.OutputDirFleet};
    *targets[i] = folder.toStdString();
}

void Tfrm_setexp::VyberAdresaru(int i) {
    // Caption i titles the chooser, matching folder i, so lbl_vyp2 is the MRP heading and lbl_vyp3
    // the HTML one.
    const QLabel* captions[7] = {lbl_vyp0, lbl_vyp1, lbl_vyp2, lbl_vyp3, lbl_vyp4, lbl_vyp5, lbl_vyp6};
    const QString folder = shell_.desktop().choose_folder(this, captions[i]->text(), edt_dir[i]->text());
    // An empty result, as from a cancelled chooser, leaves folder and setting unchanged.
    if (!folder.isEmpty()) set_folder(i, folder);
}

void Tfrm_setexp::btn_ulozitClick() {
    // Nothing changes unless the user confirms the reset question.
    if (!shell_.desktop().ask_ok_cancel(this, shell_.text("Tfrm_setexp", "msg_reset"))) return;
    const auto folders = tripdesk::app::default_folders(shell_.user_home());
    // Only the logbook and KML resolutions, the first three folders and the time shift are reset;
    // the HTML resolution, stop length, other folders and check boxes keep their values.
    scr_pres0->setValue(kResetPres0);
    scr_pres1->setValue(kResetPres1);
    set_folder(0, q(folders.logbook_output));
    set_folder(1, q(folders.kml_output));
    // The MRP folder resets to mrp_databases_reset, not the mrp_design text the field shows before
    // any load.
    set_folder(2, q(folders.mrp_databases_reset));
    btn_updown->set_position(0);
    // Written directly, since the control's click handler is what otherwise stores TimeOffMRP.
    shell_.settings().frm_setexp.TimeOffMRP = 0;
    // Refreshed here as well, for bars that already held the reset values and so emitted nothing.
    update_scroll_labels();
    VypisPosun();
}

void Tfrm_setexp::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Runs on every show, spontaneous ones included.
    FormShow();
}

void Tfrm_setexp::FormShow() {
    // The shadows copy the captions' text at each show, so each shadow matches its caption as it
    // reads at that time.
    lbl_vyp0s->setText(lbl_vyp0->text());
    lbl_vyp1s->setText(lbl_vyp1->text());
    VypisPosun();
}
