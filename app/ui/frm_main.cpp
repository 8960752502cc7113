// The main window's controls and their layout.
#include "app/ui/frm_main.h"
#include "app/ui/main_shell.h"
#include "app/ui/map_pane_dock.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLinearGradient>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

#include "app/ui/card_view.h"
#include "app/ui/calendar_headings.h"
#include "ui/captions.h"
#include "ui/grid_columns.h"
#include "ui/menu_mnemonics.h"
#include "app/ui/themed_icon.h"
#include "settings/settings_file.h"

namespace {

// The totals panel's width beside the speed chart: the frame shp_ram03 starts
// this far from the left of shp_ram04.
constexpr int kTotalsWidth = 236;
// The height of the frame shp_ram04; the strip itself is 22 pixels taller, and the count line
// lbl_pocjaz sits in that extra room.
constexpr int kBottomStripHeight = 112;
// The left panel keeps this width; the calendar, checkbox, drive list and volume panel take it
// less their margins.
constexpr int kLeftPanelWidth = 260;
// The progress panel without its Cancel button.
constexpr int kProgressPanelHeight = 78;

QLabel* make_label(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

}  // namespace

// The order matters: the settings path must exist before the secret store is opened on it, and the
// default settings and string slots are in place before any control is built. The settings file
// itself is not read here.
Tfrm_main::Tfrm_main(MainWindowFolders folders, tripdesk::ui::Desktop& desktop, QWidget* parent)
    : QMainWindow(parent), folders_(std::move(folders)), desktop_(desktop), shell_(std::make_unique<MainShell>(*this)) {
    setObjectName("Tfrm_main");
    // With no settings path given, the file is the data folder (which ends in "/") plus
    // kSettingsFileName.
    settings_path_ = folders_.settings_path.empty() ? folders_.data_folder + tripdesk::app::kSettingsFileName
                                                    : folders_.settings_path;
    settings_ = tripdesk::app::default_settings(folders_.user_home);
    secrets_ = tripdesk::app::open_secret_store(settings_path_);
    strings_ = tripdesk::app::lng_ReloadStrings(language_);
    setWindowTitle("MARVEK7 Tripdesk");
    setGeometry(tripdesk::app::kDesignFormLeft, tripdesk::app::kDesignFormTop, tripdesk::app::kDesignFormWidth,
                tripdesk::app::kDesignFormHeight);

    // A row of two panels: the left one stays kLeftPanelWidth wide and the right one takes all the
    // remaining width (stretch 1).
    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(4, 4, 4, 4);
    left_panel_ = new QWidget(central);
    left_panel_->setObjectName("pnl_left");
    left_panel_->setFixedWidth(kLeftPanelWidth);
    right_panel_ = new QWidget(central);
    right_panel_->setObjectName("pnl_right");
    row->addWidget(left_panel_);
    row->addWidget(right_panel_, 1);
    setCentralWidget(central);
    build_left_panel(left_panel_);
    build_right_panel(right_panel_);
    build_menu();
    tripdesk::ui::attach_map_pane(*this);

    // Panel 2 has stretch 1 and takes the rest of the status bar; set_status, show_status and
    // status_text address these three by index.
    for (int i = 0; i < 3; ++i) {
        status_panels_[i] = new QLabel(this);
        status_panels_[i]->setObjectName(QString("pnl_status%1").arg(i));
    }
    status_panels_[0]->setMinimumWidth(70);
    status_panels_[1]->setMinimumWidth(180);
    statusBar()->addWidget(status_panels_[0]);
    statusBar()->addWidget(status_panels_[1]);
    statusBar()->addWidget(status_panels_[2], 1);

    // The clock ticks each second once started; nothing here starts it.
    tmr_hodiny = new QTimer(this);
    tmr_hodiny->setObjectName("tmr_hodiny");
    tmr_hodiny->setInterval(1000);
    connect(tmr_hodiny, &QTimer::timeout, this, [this] { tmr_hodinyTimer(); });
    connect(shell_.get(), &tripdesk::ui::Shell::job_running_changed, this, &Tfrm_main::on_job_running);
    tripdesk::ui::apply_first_captions(this, "Tfrm_main");
    tripdesk::ui::add_menu_mnemonics(*menuBar());
}

// While a job runs, the Cancel button shows and the panel grows to fit it, and the left panel and
// grid are disabled. Each menu action's enabled state is recorded and then cleared. When the job
// ends, the recorded states come back.
void Tfrm_main::on_job_running(bool running) {
    btn_prerus->setVisible(running);
    // The layout is activated first so sizeHint counts the button just shown or hidden.
    pnl_loads->layout()->activate();
    // Running: at least 78 pixels, or more if the layout needs it for the button; idle: back to
    // 78.
    pnl_loads->resize(pnl_loads->width(),
                      running ? std::max(kProgressPanelHeight, pnl_loads->sizeHint().height()) : kProgressPanelHeight);
    for (QWidget* w : std::initializer_list<QWidget*>{left_panel_, str_grid}) w->setEnabled(!running);
    if (running) {
        // Cleared so that only the states recorded at this job's start are restored.
        enabled_before_job_.clear();
        for (const auto& [name, action] : menu_items_) {
            enabled_before_job_[action] = action->isEnabled();
            action->setEnabled(false);
        }
        return;
    }
    // Restoring the recorded state, instead of enabling everything, keeps items that were disabled
    // before the job (such as one gated by a setting) disabled.
    for (const auto& [action, enabled] : enabled_before_job_) action->setEnabled(enabled);
    // A zero-delay single shot closes after this slot returns, so the close does not run inside
    // the job's signal handling.
    if (close_after_job_) QTimer::singleShot(0, this, &QWidget::close);
}

Tfrm_main::~Tfrm_main() { destroy_secondary_windows(); }

tripdesk::ui::Shell& Tfrm_main::shell() const { return *shell_; }

// Controls are placed by absolute geometry, top to bottom: calendar from y 0, checkbox at 196,
// drive icon and list from 224 to 314, volume panel from 320 to 424. paint_gradient places
// img_grda below them.
void Tfrm_main::build_left_panel(QWidget* panel) {
    // The calendar is placed by hand: the first show centres it in the panel.
    cal_month = new QCalendarWidget(panel);
    cal_month->setObjectName("cal_month");
    cal_month->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    cal_month->setGridVisible(false);
    cal_month->resize(kLeftPanelWidth - 8, 190);
    cal_month->move(4, 0);
    tripdesk::ui::keep_day_headings_whole(*cal_month);
    connect(cal_month, &QCalendarWidget::clicked, this, &Tfrm_main::on_calendar_clicked);
    tripdesk::ui::take_calendar_keys(*this);

    chk_aktmes = new QCheckBox(panel);
    chk_aktmes->setObjectName("chk_aktmes");
    chk_aktmes->setGeometry(6, 196, kLeftPanelWidth - 12, 22);
    // toggled also fires when the program sets the box, so it only stores the setting; clicked
    // fires only on a user click, so only the user's change rescans.
    connect(chk_aktmes, &QCheckBox::toggled, this, [this](bool on) { settings_.frm_main.ActMonthOnly = on; });
    connect(chk_aktmes, &QCheckBox::clicked, this, [this] { rescan(); });

    img_drvico = new QToolButton(panel);
    img_drvico->setObjectName("img_drvico");
    // The button refreshes the drive list.
    img_drvico->setIcon(tripdesk::ui::themed_icon("view-refresh", QStyle::SP_BrowserReload, *this));
    img_drvico->setIconSize(QSize(32, 32));
    img_drvico->setAutoRaise(true);
    img_drvico->setGeometry(4, 226, 40, 40);
    connect(img_drvico, &QToolButton::clicked, this, [this] { tripdesk::ui::fill_drive_list(*this, lst_drvzozn); });

    lst_drvzozn = new QListWidget(panel);
    lst_drvzozn->setObjectName("lst_drvzozn");
    lst_drvzozn->setGeometry(48, 224, kLeftPanelWidth - 52, 90);
    // itemClicked fires only on a user click; setCurrentRow in fill_drive_list does not trigger a
    // scan.
    connect(lst_drvzozn, &QListWidget::itemClicked, this, [this] { tripdesk::ui::open_chosen_drive(*this); });
    lst_temp = new QListWidget(panel);
    lst_temp->setObjectName("lst_temp");
    lst_temp->hide();

    // The volume captions and their values: the caption column takes the
    // width its texts need in the active language, the values the rest.
    auto* volume = new QWidget(panel);
    volume->setObjectName("pnl_volume");
    volume->setGeometry(2, 320, kLeftPanelWidth - 4, 104);
    auto* volume_grid = new QGridLayout(volume);
    volume_grid->setContentsMargins(4, 2, 4, 2);
    volume_grid->setHorizontalSpacing(6);
    volume_grid->setVerticalSpacing(2);
    volume_grid->setColumnStretch(1, 1);
    for (int i = 0; i < 5; ++i) {
        // Names are padded to two digits, for example i = 3 gives "lbl_inf03" and "vyp_inf03".
        auto* caption = make_label(QString("lbl_inf%1").arg(i, 2, 10, QChar('0')), "", volume);
        vyp_inf[i] = make_label(QString("vyp_inf%1").arg(i, 2, 10, QChar('0')), "", volume);
        // A value longer than its room is cut, never the caption.
        vyp_inf[i]->setMinimumWidth(0);
        vyp_inf[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        QFont bold = vyp_inf[i]->font();
        bold.setBold(true);
        vyp_inf[i]->setFont(bold);
        volume_grid->addWidget(caption, i, 0);
        volume_grid->addWidget(vyp_inf[i], i, 1);
    }

    // The label gets its geometry and pixmap later, in paint_gradient.
    img_grda = make_label("img_grda", "", panel);
}

void Tfrm_main::build_right_panel(QWidget* panel) {
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    lbl_nadpis = make_label("lbl_nadpis", "", panel);
    QFont heading = lbl_nadpis->font();
    heading.setBold(true);
    lbl_nadpis->setFont(heading);
    column->addWidget(lbl_nadpis);

    // One row and six columns at start; whole rows are selected, only as one contiguous block, and
    // cells cannot be edited.
    str_grid = new QTableWidget(1, 6, panel);
    str_grid->setObjectName("str_grid");
    str_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    str_grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    str_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    str_grid->verticalHeader()->hide();
    str_grid->verticalHeader()->setDefaultSectionSize(20);
    str_grid->horizontalHeader()->setStretchLastSection(false);
    str_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    column->addWidget(str_grid, 1);
    connect(str_grid, &QTableWidget::cellClicked, this, [this] { tripdesk::ui::str_gridClick(*this); });
    connect(str_grid, &QTableWidget::cellDoubleClicked, this, [this] { tripdesk::ui::str_gridDblClick(*this); });

    // The progress panel floats over the grid; UkazLoadNadpis centres it.
    pnl_loads = new QFrame(panel);
    // pnl_loads is not added to the column layout, so it floats above the grid and stays hidden
    // until shown.
    pnl_loads->setObjectName("pnl_loads");
    pnl_loads->setFrameShape(QFrame::Panel);
    pnl_loads->setFrameShadow(QFrame::Raised);
    pnl_loads->setAutoFillBackground(true);
    pnl_loads->resize(360, kProgressPanelHeight);
    auto* load_layout = new QVBoxLayout(pnl_loads);
    // lbl_stav1 is the title's shadow, lbl_stav0 the title itself.
    auto* title_box = new QWidget(pnl_loads);
    title_box->setFixedHeight(22);
    // The white label is created first and offset by one pixel, so the later-created lbl_stav0
    // lies over it and the white shows as a shadow.
    lbl_stav1 = make_label("lbl_stav1", "", title_box);
    lbl_stav1->setStyleSheet("color: white;");
    lbl_stav1->setGeometry(1, 1, 340, 20);
    lbl_stav0 = make_label("lbl_stav0", "", title_box);
    lbl_stav0->setStyleSheet("color: rgb(31, 94, 139);");
    lbl_stav0->setGeometry(0, 0, 340, 20);
    QFont title_font = lbl_stav0->font();
    title_font.setBold(true);
    lbl_stav0->setFont(title_font);
    lbl_stav1->setFont(title_font);
    prg_stav = new QProgressBar(pnl_loads);
    prg_stav->setObjectName("prg_stav");
    prg_stav->setTextVisible(false);
    btn_prerus = new QPushButton(pnl_loads);
    btn_prerus->setObjectName("btn_prerus");
    btn_prerus->hide();
    connect(btn_prerus, &QPushButton::clicked, this, [this] { shell().cancel_job(); });
    load_layout->addWidget(title_box);
    load_layout->addWidget(prg_stav);
    load_layout->addWidget(btn_prerus, 0, Qt::AlignRight);
    pnl_loads->hide();

    bottom_strip_ = new QWidget(panel);
    bottom_strip_->setFixedHeight(kBottomStripHeight + 22);
    column->addWidget(bottom_strip_);
    shp_ram04 = new QFrame(bottom_strip_);
    shp_ram04->setObjectName("shp_ram04");
    shp_ram04->setFrameShape(QFrame::Box);
    totals_panel_ = new QWidget(shp_ram04);
    totals_panel_->setObjectName("pnl_prejd");
    // The caption names Label2, Label3 and Label1 pair in this order with lbl_prejd0, lbl_prejd1
    // and lbl_prejd2; the rows sit at y 8, 32 and 56.
    const char* captions[3] = {"Label2", "Label3", "Label1"};
    // Pointers to the member fields, so the loop can assign each label to its field.
    QLabel** values[3] = {&lbl_prejd0, &lbl_prejd1, &lbl_prejd2};
    for (int i = 0; i < 3; ++i) {
        auto* caption = make_label(captions[i], "", totals_panel_);
        caption->setGeometry(8, 8 + i * 24, 110, 20);
        *values[i] = make_label(QString("lbl_prejd%1").arg(i), "0.0 km", totals_panel_);
        (*values[i])->setGeometry(120, 8 + i * 24, 104, 20);
        (*values[i])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont bold = (*values[i])->font();
        bold.setBold(true);
        (*values[i])->setFont(bold);
    }
    shp_ram03 = new QFrame(shp_ram04);
    shp_ram03->setObjectName("shp_ram03");
    shp_ram03->setFrameShape(QFrame::Box);
    img_tgrf = make_label("img_tgrf", "", shp_ram04);
    img_tgrf->setAutoFillBackground(true);
    img_tgrf->setBackgroundRole(QPalette::Base);
    lbl_pocjaz = make_label("lbl_pocjaz", "", bottom_strip_);
}

// Example for a strip 600 wide: shp_ram04 is 0,0,600,112; the totals panel 1,1,234,110; shp_ram03
// starts at x 236 and is 364 wide; img_tgrf sits one pixel inside it at x 237, 362 wide; the count
// line is at y 114, 596 wide. The literal 236 equals kTotalsWidth.
void Tfrm_main::lay_out_bottom_strip() {
    const int width = bottom_strip_->width();
    shp_ram04->setGeometry(0, 0, width, kBottomStripHeight);
    totals_panel_->setGeometry(1, 1, kTotalsWidth - 2, kBottomStripHeight - 2);
    shp_ram03->setGeometry(kTotalsWidth, 0, shp_ram04->width() - 236, kBottomStripHeight);
    img_tgrf->setGeometry(kTotalsWidth + 1, 1, shp_ram04->width() - 238, kBottomStripHeight - 2);
    lbl_pocjaz->setGeometry(2, kBottomStripHeight + 2, width - 4, 18);
}

void Tfrm_main::paint_gradient() {
    // QRect::bottom is top + height - 1, so the list's bottom is 313 and the gradient starts at
    // 425, just below the volume panel.
    const int top = lst_drvzozn->geometry().bottom() + 112;
    // At least 8 pixels high, even when the panel is shorter than the controls above it.
    const int height = std::max(8, left_panel_->height() - top);
    img_grda->setGeometry(0, top, left_panel_->width(), height);
    // The pixmap starts uninitialised, but the gradient fill covers all of it, from white at the
    // top to the title blue at the bottom.
    QPixmap pixmap(img_grda->size());
    QPainter painter(&pixmap);
    QLinearGradient gradient(0, 0, 0, height);
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(1, QColor(31, 94, 139));
    painter.fillRect(pixmap.rect(), gradient);
    painter.end();
    img_grda->setPixmap(pixmap);
}

void Tfrm_main::DesignCols() {
    using namespace tripdesk::app;
    // The factors add up to 13.8 of the 14 units. Example: a grid 730 wide gives u = 50 and widths
    // 85, 100, 175, 90, 90, 150.
    const double u = (str_grid->width() - 30) / 14.0;
    const double factors[6] = {1.7, 2, 3.5, 1.8, 1.8, 3};
    const StringSlot headings[6] = {tab00, tab01, tab02, tab03, tab04, tab05};
    QStringList labels;
    std::vector<int> widths;
    for (int col = 0; col < 6; ++col) {
        // nearbyint rounds halves to the even neighbour.
        widths.push_back(static_cast<int>(std::nearbyint(u * factors[col])));
        labels << string(headings[col]);
    }
    str_grid->setHorizontalHeaderLabels(labels);
    // A column whose heading or cells need more than its share gets it.
    tripdesk::ui::fit_grid_columns(*str_grid, widths);
}

QString Tfrm_main::string(tripdesk::app::StringSlot slot) const { return QString::fromStdString(strings_[slot]); }

// Returns nullptr for a name not in the menu table.
QAction* Tfrm_main::menu_item(const QString& name) const {
    const auto it = menu_items_.find(name);
    return it == menu_items_.end() ? nullptr : it->second;
}

// Clearing the builder keeps a later language change from replacing this plain text.
void Tfrm_main::set_status(const QString& text) {
    status_builder_ = nullptr;
    status_panels_[2]->setText(text);
}

void Tfrm_main::show_status(std::function<QString()> text) {
    status_builder_ = std::move(text);
    // The builder runs once right away, so the text shows at once in the active language.
    status_panels_[2]->setText(status_builder_());
}

QString Tfrm_main::status_text(int panel) const {
    // A panel index outside 0..2 yields an empty string.
    return (panel >= 0 && panel < 3) ? status_panels_[panel]->text() : QString();
}
