// Logic headers before Qt ones: Qt defines "slots" as a macro.
#include "common/ascii_case.h"
#include "common/c_format.h"
#include "common/file_extension.h"
#include "common/fill_in.h"
#include "common/io_error.h"
#include "common/time_zone.h"
#include "journal/journal_cells.h"
#include "journal/journal_csv.h"
#include "journal/journal_edits.h"
#include "journal/journal_notices.h"
#include "journal/journal_pdf.h"
#include "journal/journal_profile.h"
#include "journal/confirm_suggestions.h"
#include "journal/journal_suggestions.h"
#include "journal/journal_xlsx.h"
#include "journal/ledger_notices.h"
#include "journal/trip_regrouping.h"
#include "app/languages.h"
#include "journal/journal_purchases.h"
#include "store/purchase_check.h"
#include "store/purchases.h"
#include "store/vehicle_data.h"
#include "store/vehicle_key.h"
#include "journal/ui/dennik_texts.h"
#include "app/selection_name.h"
#include "store/odometer.h"
#include "store/recovery.h"

#include "ui/busy_window.h"
#include "ui/job_window.h"
#include "ui/calendar_dates.h"
#include "ui/decimal_spin_box.h"
#include "ui/captions.h"
#include "ui/desktop.h"
#include "ui/dialog_folders.h"
#include "ui/store_notice_texts.h"
#include "ui/shell.h"
#include "ui/grid_columns.h"
#include "ui/named_widget.h"
#include "journal/ui/category_delegate.h"
#include "journal/ui/frm_dennik.h"
#include "journal/ui/journal_places_tab.h"
#include "journal/ui/vehicle_tab.h"

#include <QBrush>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColor>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QScrollBar>
#include <QSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <limits>
#include <filesystem>
#include <tuple>

using namespace tripdesk;
using ui::calendar_date;
using ui::qdate;

namespace {

// Turns the journal's column enum into a grid column index. The grid's first kColumnCount columns
// are the journal's, in enum order.
constexpr int column(journal::Column c) { return static_cast<int>(c); }

// Columns the user edits.
constexpr int kPurposeColumn = column(journal::Column::purpose);
constexpr int kDriverColumn = column(journal::Column::driver);
constexpr int kKindColumn = column(journal::Column::kind);
// The window's own columns after the journal's: shown after the purpose and
// first, they keep the journal's columns at their indexes.
constexpr int kPartnerColumn = journal::kColumnCount;
// The sequence column is created last but moved to the front visually in the constructor. The code
// addresses columns only by these logical indexes, which the move leaves unchanged.
constexpr int kSeqColumn = journal::kColumnCount + 1;
constexpr int kGridColumns = journal::kColumnCount + 2;

// The cells that show a required field.
std::vector<int> columns_of(journal::RequiredField field) {
    // Maps a field that missing_fields reports to the grid cells fill_row paints pale red. A
    // missing odometer marks both its start and end cells.
    switch (field) {
        case journal::RequiredField::purpose:
            return {kPurposeColumn};
        case journal::RequiredField::partner:
            return {kPartnerColumn};
        case journal::RequiredField::driver:
            return {kDriverColumn};
        case journal::RequiredField::odometer:
            return {column(journal::Column::odometer_start), column(journal::Column::odometer_end)};
    }
    // Reached only for a value outside the enum's four, which marks no cell.
    return {};
}

// A cell that lacks a required value.
const QColor kMissingBackground(255, 221, 221);
// A value the rules suggest, in italics: not the user's until confirmed.
const QColor kSuggestedForeground(110, 110, 110);

// Places and purposes can be long (a street address): their columns stop
// growing at this width and the cell's tooltip shows the whole text. The
// purpose keeps room for typing even while every purpose is empty.
constexpr int kWidestTextColumn = 280;
constexpr int kPurposeMinimum = 160;

// Only these columns are capped at kWidestTextColumn, and only they get their whole text as a
// tooltip in fill_row.
bool is_text_column(int c) {
    return c == column(journal::Column::from) || c == column(journal::Column::to) || c == kPurposeColumn ||
           c == kPartnerColumn;
}

// These cells are right-aligned in fill_row so that digits line up.
bool is_number_column(int c) {
    return c == column(journal::Column::km) || c == column(journal::Column::odometer_start) ||
           c == column(journal::Column::odometer_end) || c == kSeqColumn;
}

QString q(const std::string& text) { return QString::fromStdString(text); }

// Labels wrap by default; the window's single-line labels switch this off right after creation.
QLabel* named_label(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

// Reads the texts anew for the shell's current language, so each caller gets the language active
// at that moment.
ui::DennikTexts texts_of(const tripdesk::ui::Shell& shell) { return ui::dennik_texts(shell.active_language()); }

// A trip as the questions name it: "15/03/2009 08:00 (Bratislava - Vinosady)".
std::string trip_text(const journal::JournalTrip& trip) {
    // Names the chosen trip in the merge and split questions and, after the change, in the status
    // line.
    return journal::date_cell(trip.date, {}) + " " + journal::time_cell(trip.start_seconds) + " (" + trip.from + " - " +
           trip.to + ")";
}

// A purchase's correction in the list: each value it changed, with the
// list's headings and the screen's words for the kinds, then when, who and
// why: "Cena bez DPH: 58.90 → 56.90 (2009-03-17 12:00:00, jan: preklep)".
QString purchase_correction_cell(const store::LedgerEntry& e, const ui::DennikTexts& texts) {
    // Compares the old and new purchase texts field by field. When either text fails to parse, the
    // cell shows only the time, user and reason. Headings 1 to 6 of purchase_headings name kind
    // through text; the date at 0 and corrections at 7 are left out.
    QStringList changed;
    const auto before = store::parse_purchase_text(e.old_value), after = store::parse_purchase_text(e.new_value);
    if (before && after) {
        // Amounts are compared as two-decimal texts, so 58.901 and 58.899 both read 58.90 and
        // count as unchanged.
        const auto amount = [](double v) { return QString::number(v, 'f', 2); };
        const auto kind = [&](store::PurchaseKind k) { return q(texts.purchase_kinds[static_cast<size_t>(k)]); };
        const std::tuple<const std::string&, QString, QString> values[] = {
            {texts.purchase_headings[1], kind(before->kind), kind(after->kind)},
            {texts.purchase_headings[2], amount(before->quantity), amount(after->quantity)},
            {texts.purchase_headings[3], q(before->unit), q(after->unit)},
            {texts.purchase_headings[4], amount(before->net), amount(after->net)},
            {texts.purchase_headings[5], amount(before->vat), amount(after->vat)},
            {texts.purchase_headings[6], q(before->text), q(after->text)}};
        for (const auto& [heading, was, is] : values)
            if (was != is) changed << q(heading) + ": " + was + " → " + is;
    }
    // An empty reason leaves only the time and user inside the parentheses.
    const QString who = q(e.time + ", " + e.user + (e.reason.empty() ? "" : ": " + e.reason));
    return changed.isEmpty() ? who : changed.join(", ") + " (" + who + ")";
}

// Edits and authors take their time from the desktop's clock, carried over as milliseconds since
// the epoch.
std::chrono::system_clock::time_point now_of(ui::Desktop& desktop) {
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(desktop.now().toMSecsSinceEpoch()));
}

}  // namespace

Tfrm_dennik::Tfrm_dennik(tripdesk::ui::Shell& shell) : QWidget(nullptr, Qt::Window), shell_(shell) {
    setObjectName("Tfrm_dennik");
    resize(1000, 560);

    // Widgets get object names because captions and texts are looked up by those names in the
    // window's table.
    lbl_nadpis = named_label("lbl_nadpis", this);
    lbl_obdobie = named_label("lbl_obdobie", this);
    lbl_obdobie->setWordWrap(false);
    dte_od = ui::date_edit("dte_od", this);
    dte_do = ui::date_edit("dte_do", this);
    btn_obdobie = ui::named<QPushButton>("btn_obdobie", this);
    btn_znova = ui::named<QPushButton>("btn_znova", this);
    // Try again and confirm stay hidden until read_journal or show_totals_and_notices finds a
    // reason to show them.
    btn_znova->hide();
    btn_potvrd = ui::named<QPushButton>("btn_potvrd", this);
    btn_potvrd->hide();
    connect(btn_obdobie, &QPushButton::clicked, this, [this] { btn_obdobieClick(); });
    connect(btn_znova, &QPushButton::clicked, this, [this] { btn_znovaClick(); });
    connect(btn_potvrd, &QPushButton::clicked, this, [this] { btn_potvrdClick(); });
    str_grid = new QTableWidget(this);
    str_grid->setObjectName("str_grid");
    // The grid has the journal's columns plus partner and sequence.
    str_grid->setColumnCount(kGridColumns);
    QHeaderView* header = str_grid->horizontalHeader();
    // The sequence number first; the kind, purpose and partner side by side,
    // so that what the rules suggest is seen at once without scrolling.
    header->moveSection(kSeqColumn, 0);
    // moveSection takes visual positions, and after the first move those differ from logical
    // indexes, hence visualIndex. The result places purpose, partner and kind next to each other.
    header->moveSection(header->visualIndex(kPartnerColumn), header->visualIndex(kPurposeColumn) + 1);
    header->moveSection(header->visualIndex(kKindColumn), header->visualIndex(kPartnerColumn) + 1);
    category_delegate_ = new CategoryDelegate(str_grid);
    // Only the kind column edits through the category list; the other editable cells use the
    // default line editor.
    str_grid->setItemDelegateForColumn(kKindColumn, category_delegate_);
    str_grid->verticalHeader()->hide();
    str_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // AnyKeyPressed lets typing on a selected cell open its editor directly.
    str_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
    // Each column as wide as what it shows: the last one stretched over the
    // rest of a wide window would hide how narrow the private flag is.
    str_grid->horizontalHeader()->setStretchLastSection(false);
    str_grid->setWordWrap(false);  // one line a trip; long texts end in "..." and show whole as a tooltip
    // Every item change arrives here, including the ones fill_row makes; the filling_ flag tells
    // them apart from the user's edits.
    connect(str_grid, &QTableWidget::cellChanged, this, [this](int row, int column) { str_gridCellChanged(row, column); });
    // Moving between cells of one row does not recentre the map; only a change of row does.
    connect(str_grid, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (row != previous) str_gridChosen(row);
    });

    lbl_ziadne = named_label("lbl_ziadne", this);
    lbl_ziadne->hide();
    lbl_spolu = named_label("lbl_spolu", this);
    lbl_navrhy = named_label("lbl_navrhy", this);
    btn_navrhy = ui::named<QPushButton>("btn_navrhy", this);
    connect(btn_navrhy, &QPushButton::clicked, this, [this] { btn_navrhyClick(); });
    lbl_miesta = named_label("lbl_miesta", this);
    lbl_databaza = named_label("lbl_databaza", this);
    lbl_stav = named_label("lbl_stav", this);

    lbl_tach = named_label("lbl_tach", this);
    lbl_tach->setWordWrap(false);
    dte_tach = ui::date_edit("dte_tach", this);
    edt_tach = ui::decimal_spin_box("edt_tach", this, 1, 9999999.9);
    edt_tach->setSuffix(" km");
    btn_tach = ui::named<QPushButton>("btn_tach", this);
    btn_pdf = ui::named<QPushButton>("btn_pdf", this);
    chk_mapy = new QCheckBox(this);
    chk_mapy->setObjectName("chk_mapy");
    btn_csv = ui::named<QPushButton>("btn_csv", this);
    btn_xlsx = ui::named<QPushButton>("btn_xlsx", this);
    btn_zatvor = ui::named<QPushButton>("btn_zatvor", this);
    lbl_dovod = named_label("lbl_dovod", this);
    lbl_dovod->setWordWrap(false);
    edt_dovod = new QLineEdit(this);
    edt_dovod->setObjectName("edt_dovod");
    btn_over = ui::named<QPushButton>("btn_over", this);
    lbl_pecat = named_label("lbl_pecat", this);
    connect(btn_tach, &QPushButton::clicked, this, [this] { btn_tachClick(); });
    connect(btn_pdf, &QPushButton::clicked, this, [this] { btn_pdfClick(); });
    connect(btn_csv, &QPushButton::clicked, this, [this] { btn_csvClick(); });
    connect(btn_xlsx, &QPushButton::clicked, this, [this] { btn_xlsxClick(); });
    connect(btn_over, &QPushButton::clicked, this, [this] { btn_overClick(); });
    btn_zlucit = ui::named<QPushButton>("btn_zlucit", this);
    lbl_zaznam = named_label("lbl_zaznam", this);
    lbl_zaznam->setWordWrap(false);
    spn_zaznam = new QSpinBox(this);
    spn_zaznam->setObjectName("spn_zaznam");
    lbl_zaznam_cas = named_label("lbl_zaznam_cas", this);
    lbl_zaznam_cas->setWordWrap(false);
    // Changing the record shows at once whether a split there is accepted and when the new trip
    // would depart.
    connect(spn_zaznam, &QSpinBox::valueChanged, this, [this] { show_split_choice(texts_of(shell_)); });
    btn_rozdelit = ui::named<QPushButton>("btn_rozdelit", this);
    connect(btn_zlucit, &QPushButton::clicked, this, [this] { btn_zlucitClick(); });
    connect(btn_rozdelit, &QPushButton::clicked, this, [this] { btn_rozdelitClick(); });
    // Every move of the current cell re-checks the merge and split controls. Split choices are
    // cached per trip, so moving within a row reads no day file.
    connect(str_grid, &QTableWidget::currentCellChanged, this, [this] { show_regrouping(); });
    connect(btn_zatvor, &QPushButton::clicked, this, [this] { btn_zatvorClick(); });

    auto* period = new QHBoxLayout;
    period->addWidget(lbl_nadpis, 1);
    period->addWidget(lbl_obdobie);
    period->addWidget(dte_od);
    period->addWidget(dte_do);
    period->addWidget(btn_obdobie);
    auto* database = new QHBoxLayout;
    database->addWidget(lbl_databaza, 1);
    database->addWidget(btn_znova);
    database->addWidget(btn_potvrd);
    auto* odometer = new QHBoxLayout;
    odometer->addWidget(lbl_tach);
    odometer->addWidget(dte_tach);
    odometer->addWidget(edt_tach);
    odometer->addWidget(btn_tach);
    odometer->addStretch(1);
    // Below the tabs: the trips', the vehicle's and the purchases' corrections take their reason here.
    auto* correction = new QHBoxLayout;
    correction->addWidget(lbl_dovod);
    correction->addWidget(edt_dovod, 1);
    auto* seal = new QHBoxLayout;
    seal->addWidget(btn_over);
    seal->addWidget(lbl_pecat, 1);
    seal->addWidget(btn_zlucit);
    seal->addSpacing(20);
    seal->addWidget(lbl_zaznam);
    seal->addWidget(spn_zaznam);
    seal->addWidget(lbl_zaznam_cas);
    seal->addWidget(btn_rozdelit);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btn_pdf);
    buttons->addWidget(chk_mapy);
    buttons->addWidget(btn_csv);
    buttons->addWidget(btn_xlsx);
    buttons->addWidget(lbl_stav, 1);
    buttons->addWidget(btn_zatvor);
    tab_dennik = new QTabWidget(this);
    tab_dennik->setObjectName("tab_dennik");
    auto* trips = new QWidget(tab_dennik);
    trips->setObjectName("tab_jazdy");
    auto* trips_layout = new QVBoxLayout(trips);
    trips_layout->addWidget(lbl_ziadne);
    trips_layout->addWidget(str_grid, 1);
    trips_layout->addWidget(lbl_spolu);
    auto* suggestions = new QHBoxLayout;
    suggestions->addWidget(lbl_navrhy, 1);
    suggestions->addWidget(btn_navrhy);
    trips_layout->addLayout(suggestions);
    trips_layout->addWidget(lbl_miesta);
    trips_layout->addLayout(database);
    trips_layout->addLayout(odometer);
    trips_layout->addLayout(seal);
    tab_dennik->addTab(trips, QString());
    tab_vozidlo = new VehicleTab(tab_dennik);
    tab_dennik->addTab(tab_vozidlo, QString());
    connect(tab_vozidlo->btn_udaje, &QPushButton::clicked, this, [this] { btn_udajeClick(); });
    connect(tab_vozidlo->btn_nakup, &QPushButton::clicked, this, [this] { btn_nakupClick(); });
    connect(tab_vozidlo->btn_opravit_nakup, &QPushButton::clicked, this, [this] { btn_opravit_nakupClick(); });
    connect(tab_vozidlo->str_nakupy, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previous, int) {
                if (row != previous) purchase_chosen(row);
            });
    JournalPlacesTab::Window places_window;
    // The places tab writes only through changeable_database, which is null while the store cannot
    // take writes.
    places_window.database = [this] { return changeable_database(); };
    // Null when no row is current or the row lies beyond the journal's trips.
    places_window.selected_trip = [this]() -> const journal::JournalTrip* {
        const int row = str_grid->currentRow();
        if (row < 0 || row >= static_cast<int>(journal_.trips.size())) return nullptr;
        return &journal_.trips[static_cast<size_t>(row)];
    };
    // A changed place can rename the trips' places, so the whole journal is read again.
    places_window.places_changed = [this] { read_journal(); };
    tab_miesta = new JournalPlacesTab(shell_, std::move(places_window), tab_dennik);
    tab_dennik->addTab(tab_miesta, QString());
    connect(str_grid, &QTableWidget::currentCellChanged, this, [this] { tab_miesta->show_selected_trip(); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(period);
    layout->addWidget(tab_dennik, 1);
    layout->addLayout(correction);
    layout->addLayout(buttons);

    // Each language change recaptions the window and refills the grid in the new words.
    connect(&shell_, &tripdesk::ui::Shell::language_changed, this, [this](int language) { lng_Reload(language); });
    // Sets the captions and headings once at construction, before any journal has been read.
    lng_Reload(shell_.active_language());
}

Tfrm_dennik::~Tfrm_dennik() = default;

void Tfrm_dennik::lng_Reload(int language_number) {
    ui::apply_captions(this, "Tfrm_dennik", language_number);
    const ui::DennikTexts texts = ui::dennik_texts(language_number);
    QStringList headings;
    for (const std::string& title : texts.columns) headings << q(title);
    headings << q(texts.partner_column) << q(texts.seq_column);
    str_grid->setHorizontalHeaderLabels(headings);
    category_delegate_->set_words({q(texts.kind.business_trip), q(texts.kind.private_trip), q(texts.kind.commute_trip)});
    tab_dennik->setTabText(0, q(texts.trips_tab));
    tab_dennik->setTabText(1, q(texts.vehicle_tab));
    tab_dennik->setTabText(2, q(texts.places_tab));
    tab_miesta->lng_Reload(language_number);
    // The purchase kinds are rebuilt in the new words. The chosen index is kept rather than the
    // text, because the index is the store::PurchaseKind value that form_purchase casts it to.
    QComboBox* kinds = tab_vozidlo->cmb_nakup;
    const int chosen = std::max(0, kinds->currentIndex());
    kinds->clear();
    for (const std::string& word : texts.purchase_kinds) kinds->addItem(q(word));
    kinds->setCurrentIndex(chosen);
    fill_vehicle_tab();
    // The grid is filled again in the new words: the chosen trips stay chosen.
    const QList<QTableWidgetSelectionRange> selected = str_grid->selectedRanges();
    const int row = str_grid->currentRow(), column = str_grid->currentColumn();
    fill_grid();
    if (row >= 0 && row < str_grid->rowCount())
        str_grid->setCurrentCell(row, std::max(0, column), QItemSelectionModel::NoUpdate);
    for (const QTableWidgetSelectionRange& range : selected) str_grid->setRangeSelected(range, true);
    show_totals_and_notices();
    show_suggestions();
    show_seal();
    show_regrouping();  // the chosen record's line in the new language
}

// Null unless a store is open, its content was read and it saves. The places tab and the purchase
// correction button rely on this before writing.
store::Database* Tfrm_dennik::changeable_database() {
    if (!store_ || unread_.content != store::StoreCondition::Content::read || !store_->saves()) return nullptr;
    return &store_->db();
}

// Takes the shell's selected days as the period. With none selected, it tells the user on the main
// window and returns false, so the window is not shown.
bool Tfrm_dennik::load() {
    const ui::DennikTexts texts = texts_of(shell_);
    const auto selected = selected_period(shell_.selected_days());
    if (!selected) {
        QWidget* main = shell_.main_window();
        shell_.desktop().information(main, main->windowTitle(), q(texts.no_selection));
        return false;
    }
    selection_ = {};
    selection_.vehicle = shell_.vehicle_label().toStdString();
    selection_.card_folder = shell_.current_drive();
    selection_.from = selected->first;
    selection_.to = selected->last;
    // The proposed export file name comes from the shell's VratNazovVyb.
    file_name_ = shell_.VratNazovVyb(true);
    dte_od->setDate(qdate(selection_.from));
    dte_do->setDate(qdate(selection_.to));
    lbl_stav->clear();
    dte_tach->setDate(qdate(selection_.from));
    // A failed or cancelled first reading closes the store again.
    if (!read_journal(StoreOpening::anew)) {
        store_.reset();
        return false;
    }
    // The window is widened only at opening; later readings keep whatever size the user left.
    fit_width();
    return true;
}

// Reads the journal again (at opening, after an odometer reading changed the
// odometer of every later trip, for another period). While the stored
// entries cannot be read the window shows why instead of a journal without
// them. The database is opened anew (at opening, "try again") in the same
// job: while another program holds it, opening waits for it.
bool Tfrm_dennik::read_journal(StoreOpening opening) {
    // Everything shown is cleared first, so a failed or cancelled reading leaves no trips or
    // suggestions of the previous period on screen.
    journal_ = {};
    suggestions_.clear();
    suggestions_failed_.reset();
    seal_.reset();
    show_seal();
    if (read_cancelled_) lbl_stav->clear();  // it said the last reading was cancelled
    read_cancelled_ = false;
    journal_.vehicle = selection_.vehicle;
    using Content = store::StoreCondition::Content;
    // Opening anew always reads. Otherwise the journal is read again only while the open store's
    // content was read, so a store held back stays shown as held back.
    if (opening == StoreOpening::anew || unread_.content == Content::read) {
        try {
            ui::JobWindow busy(*this, shell_);
            // The trip grid is hidden behind the progress panel while the journal is read.
            const std::unique_ptr<Progress> progress = shell_.progress(ui::GridDuringProgress::hidden);
            // Naming a year's places takes a while: read off the window thread.
            const app::Settings& settings = shell_.settings();
            // The settings, data folder and current time are taken on the window thread before the
            // job runs on another.
            const std::string data_folder = shell_.data_folder();
            const auto now = now_of(shell_.desktop());
            journal::Journal read;
            std::vector<store::OdometerReading> readings;
            read_cancelled_ = !shell_.run_job(*progress, [&](Progress& worker) {
                if (opening == StoreOpening::anew) {
                    store_.reset();  // one connection at a time
                    unread_ = {};
                    unread_.content = Content::unreadable;  // until the opening says otherwise
                    store_ = std::make_unique<store::Store>(store::Store::open(data_folder, now));
                    unread_ = store_->condition();
                }
                // A store that opened but was held back (in use or unreadable) yields no readings
                // and no journal.
                if (unread_.content != Content::read) return;
                readings = store::odometer_readings(store_->db(), selection_.vehicle);
                read = journal::journal_from_settings(settings, *store_, selection_, worker, now);
            });
            // Cancelled: the journal stays empty, the window says so below.
            if (!read_cancelled_ && unread_.content == Content::read) {
                // The odometer box starts at the km of the last reading in the returned list, or
                // at 0 when there is none.
                edt_tach->setValue(readings.empty() ? 0.0 : readings.back().km);
                journal_ = std::move(read);
                // Suggestions need the journal just moved in. A database error while reading them
                // leaves through the SqliteError handler below, just like an error in the
                // journal's own reading.
                read_suggestions();
            }
        } catch (const store::SqliteError& e) {
            // Locked meanwhile by another program, or unreadable: no journal without the entries.
            journal_ = {};
            suggestions_.clear();
            // A busy database is shown as in use, for which try again makes sense; any other
            // SQLite failure is shown as unreadable. Either way SQLite's message is kept as the
            // reason.
            unread_.content = e.busy() ? store::StoreCondition::Content::in_use
                                       : store::StoreCondition::Content::unreadable;
            unread_.reason = e.what();
        } catch (const std::exception& e) {
            QWidget* main = shell_.main_window();
            // At opening the window is not yet visible, so the warning goes to the main window.
            // Returning false here skips refilling the grid.
            shell_.desktop().warning(isVisible() ? static_cast<QWidget*>(this) : main, main->windowTitle(),
                                     shell_.program_text(tripdesk::error_text(e)));
            return false;
        }
    }
    const auto period = [](const CalendarDate& d) { return q(journal::date_cell(d, {})); };
    lbl_nadpis->setText(q(selection_.vehicle) + ", " + period(selection_.from) + " - " + period(selection_.to));
    // "Try again" reads the entries the database held back, or the journal whose reading was cancelled.
    btn_znova->setVisible(!journal_shown());
    // Exports, the odometer reading, the seal check and the vehicle and purchase edits all need
    // the stored entries.
    for (QPushButton* b : {btn_pdf, btn_csv, btn_xlsx, btn_tach, btn_over, tab_vozidlo->btn_udaje, tab_vozidlo->btn_nakup})
        b->setEnabled(journal_shown());
    // A purchase of another period would leave the list the moment it is added.
    tab_vozidlo->dte_nakup->setDateRange(qdate(selection_.from), qdate(selection_.to));
    tab_vozidlo->dte_nakup->setDate(qdate(selection_.to));
    fill_vehicle_tab();  // no file without the entries
    fill_grid();
    split_choices_of_.reset();  // the day's trips may be others now
    show_regrouping();
    tab_miesta->show_journal(journal_);
    show_totals_and_notices();
    show_suggestions();
    if (read_cancelled_) lbl_stav->setText(q(texts_of(shell_).read_cancelled));
    return !read_cancelled_;
}

// A journal counts as shown only when its entries were read and its reading ran to the end.
bool Tfrm_dennik::journal_shown() const {
    return unread_.content == store::StoreCondition::Content::read && !read_cancelled_;
}

// The rules' suggestions for the trips the user has not answered for.
void Tfrm_dennik::read_suggestions() {
    // One slot per trip, indexed like journal_.trips and the grid's rows. Trips without a
    // suggestion keep nullopt.
    suggestions_.assign(journal_.trips.size(), std::nullopt);
    suggestions_failed_.reset();
    try {
        for (journal::SuggestedTrip& s : journal::journal_suggestions(journal_, store_->db(), shell_.settings()))
            suggestions_.at(s.trip) = ShownSuggestion{std::move(s.suggestion)};
    } catch (const store::SqliteError&) {
        throw;  // as the journal's own reading: the entries cannot be read
    } catch (const std::exception& e) {
        suggestions_failed_ = tripdesk::error_text(e);  // JournalWorkHours not of its form
    }
}

void Tfrm_dennik::show_suggestions() {
    QString text;
    if (suggestions_failed_) {
        text = shell_.program_text(*suggestions_failed_);
    } else {
        int shown = 0;
        // Counting goes through suggestion_of, which also drops any suggestion the user has
        // answered in full.
        for (int row = 0; row < static_cast<int>(suggestions_.size()); ++row) shown += suggestion_of(row) ? 1 : 0;
        if (shown > 0) text = q(fill_in(texts_of(shell_).pending, {std::to_string(shown)}));
    }
    lbl_navrhy->setText(text);
    lbl_navrhy->setVisible(!text.isEmpty());
    // Confirming needs something to confirm and rules that ran without failing.
    btn_navrhy->setEnabled(!suggestions_failed_ && !text.isEmpty());
}

// Confirms the suggestions of the selected rows, or of all rows when none is selected. For
// example, with nothing selected in 12 rows, all 12 are looked at, but only rows still showing a
// suggestion are sent.
void Tfrm_dennik::btn_navrhyClick() {
    if (!store_) return;
    std::vector<int> rows;
    for (const QModelIndex& index : str_grid->selectionModel()->selectedRows()) rows.push_back(index.row());
    if (rows.empty())
        for (int row = 0; row < str_grid->rowCount(); ++row) rows.push_back(row);
    // Sorted, so the confirmations go in row order whatever order selectedRows returns.
    std::sort(rows.begin(), rows.end());
    std::vector<journal::SuggestedTrip> chosen;
    // A value the user typed over is no longer part of the suggestion; a
    // kind the user chose is in the ledger already, which keeps it.
    for (const int row : rows)
        if (const ShownSuggestion* s = suggestion_of(row)) chosen.push_back({static_cast<size_t>(row), s->suggestion});
    if (chosen.empty()) return;
    journal::ConfirmedSuggestions done;
    // A refused or failed confirmation leaves every suggestion and cell as it was.
    if (!edit([&] { done = journal::confirm_suggestions(store_->db(), journal_, chosen, edit_rules()); })) return;
    // Confirmed suggestions stop showing, because their values are now the trips' own.
    for (const journal::SuggestedTrip& s : chosen) suggestions_[s.trip].reset();
    const ui::DennikTexts texts = texts_of(shell_);
    for (const journal::SuggestedTrip& s : chosen) fill_row(static_cast<int>(s.trip), texts);
    fit_columns();
    show_totals_and_notices();
    show_suggestions();
    lbl_stav->setText(q(fill_in(texts.confirmed, {std::to_string(done.trips), std::to_string(done.entries)})));
}

// clearContents deletes the items, so fill_row creates each row's items anew. filling_ keeps the
// resulting cellChanged signals from being written to the ledger.
void Tfrm_dennik::fill_grid() {
    filling_ = true;
    str_grid->clearContents();
    str_grid->setRowCount(static_cast<int>(journal_.trips.size()));
    const ui::DennikTexts texts = texts_of(shell_);
    for (int row = 0; row < str_grid->rowCount(); ++row) fill_row(row, texts);
    filling_ = false;
    fit_columns();
}

void Tfrm_dennik::fit_columns() {
    for (int c = 0; c < str_grid->columnCount(); ++c) fit_column(c);
}

// A column shows its heading and its cells whole, but for the long texts.
void Tfrm_dennik::fit_column(int c) {
    // For example, a purpose content of 90 px widens to 160 px, and a 400 px place name is cut to
    // 280 px.
    int width = ui::column_content_width(*str_grid, c);
    if (is_text_column(c)) width = std::min(width, kWidestTextColumn);
    if (c == kPurposeColumn) width = std::max(width, kPurposeMinimum);
    str_grid->setColumnWidth(c, width);
}

// Wide enough for every column where the screen allows it.
void Tfrm_dennik::fit_width() {
    // Only ever grows the window. The wanted width adds the columns' sum, the frames and a scroll
    // bar to the space around the grid, and is capped 40 px short of the screen's available width.
    int grid_width = 2 * str_grid->frameWidth() + str_grid->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < str_grid->columnCount(); ++c) grid_width += str_grid->columnWidth(c);
    const int wanted = width() - str_grid->width() + grid_width;
    const QScreen* screen = shell_.main_window()->screen();
    const int room = screen ? screen->availableGeometry().width() - 40 : wanted;
    if (wanted > width()) resize(std::min(wanted, room), height());
}

void Tfrm_dennik::fill_row(int row, const ui::DennikTexts& texts) {
    // Saved and restored rather than cleared, because fill_grid calls this with filling_ already
    // set and needs it to stay set between rows.
    const bool was_filling = filling_;
    filling_ = true;
    const journal::JournalTrip& trip = journal_.trips.at(static_cast<size_t>(row));
    journal::CellFormat format;
    format.kind = texts.kind;
    format.unnamed_driver = texts.unnamed_driver;
    const auto cells = journal::row_cells(trip, format);
    // A new odometer reading before the trip: its odometer start is marked
    // and the note is the cell's tooltip.
    const std::string note = journal::note_cell(trip, format, texts.odometer_set);
    std::vector<std::string> shown(cells.begin(), cells.end());
    shown.push_back(trip.partner);
    shown.push_back(trip.seq ? std::to_string(*trip.seq) : std::string());
    std::vector<int> missing;
    // Each field the profile requires but the trip lacks marks its cells; a missing odometer marks
    // two.
    for (const journal::RequiredField f : journal::missing_fields(trip, journal_.profile))
        for (const int c : columns_of(f)) missing.push_back(c);
    // The values the rules suggest take the cells of the values the user has not given.
    const ShownSuggestion* suggested = suggestion_of(row);
    std::vector<int> suggested_columns;
    std::string suggested_tip;
    if (suggested) {
        const journal::TripSuggestion& s = suggested->suggestion;
        const int rule = static_cast<int>(s.rule);
        // Rule numbers start at 1, so rule 3's tooltip takes rules[2].
        suggested_tip = fill_in(texts.suggested, {std::to_string(rule), texts.rules.at(static_cast<size_t>(rule - 1))});
        // The kind shows the suggested category only while the user has not chosen one. The
        // purpose and partner show suggestions only while their suggested text is non-empty.
        if (suggested->category) {
            suggested_columns.push_back(kKindColumn);
            shown[kKindColumn] = journal::category_cell(s.category, texts.kind);
        }
        if (!s.purpose.empty()) {
            suggested_columns.push_back(kPurposeColumn);
            shown[kPurposeColumn] = s.purpose;
        }
        if (!s.partner.empty()) {
            suggested_columns.push_back(kPartnerColumn);
            shown[kPartnerColumn] = s.partner;
        }
    }
    for (int c = 0; c < kGridColumns; ++c) {
        // Items are kept and changed in place: a row is also refreshed from
        // inside the grid's own change signal of one of its items.
        QTableWidgetItem* item = str_grid->item(row, c);
        if (!item) {
            item = new QTableWidgetItem;
            str_grid->setItem(row, c, item);
        }
        const bool noted = c == column(journal::Column::odometer_start) && !note.empty();
        const bool lacking = std::find(missing.begin(), missing.end(), c) != missing.end();
        const bool suggestion =
            std::find(suggested_columns.begin(), suggested_columns.end(), c) != suggested_columns.end();
        item->setText(q(shown[static_cast<size_t>(c)] + (noted ? " *" : "")));
        // The tooltip is the odometer note first, otherwise the missing mark. The text-column and
        // suggestion steps below may replace it.
        item->setToolTip(noted ? q(note) : lacking ? q(texts.missing_mark) : QString());
        item->setData(Qt::BackgroundRole, lacking ? QVariant(kMissingBackground) : QVariant());
        // Until confirmed a suggestion is no value of the journal: a cell
        // that needs one stays marked as lacking it.
        item->setData(Qt::ForegroundRole, suggestion ? QVariant(QBrush(kSuggestedForeground)) : QVariant());
        QFont font = str_grid->font();
        font.setItalic(suggestion);
        item->setData(Qt::FontRole, suggestion ? QVariant(font) : QVariant());
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // The driver cell is editable only on trips with a driver key, because the name is stored
        // for the key.
        if (c == kPurposeColumn || c == kPartnerColumn || (c == kDriverColumn && trip.driver_key))
            flags |= Qt::ItemIsEditable;
        if (c == kKindColumn) {
            // The box flips private and business; the list gives the commute too.
            flags |= Qt::ItemIsUserCheckable | Qt::ItemIsEditable;
            // The check box and UserRole follow the shown category, whether suggested or stored,
            // so str_gridCellChanged can tell whether the box or the list changed.
            const store::TripCategory category = suggestion ? suggested->suggestion.category : trip.category();
            item->setCheckState(category == store::TripCategory::private_use ? Qt::Checked : Qt::Unchecked);
            const std::string_view name = store::category_name(category);
            item->setData(Qt::UserRole, QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
        }
        if (is_number_column(c)) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A long text cut with "..." shows whole in its tooltip, unless the cell is marked as
        // missing a value.
        if (is_text_column(c) && !lacking) item->setToolTip(item->text());
        if (suggestion) {
            const QString tip = q(suggested_tip);
            item->setToolTip(lacking ? tip + "\n" + q(texts.missing_mark) : tip);
        }
        item->setFlags(flags);
    }
    filling_ = was_filling;
}

void Tfrm_dennik::show_totals_and_notices() {
    const ui::DennikTexts texts = texts_of(shell_);
    // known means the entries were read. Totals and the missing line appear only for a shown
    // journal, and the no-trips label only for a shown journal without trips.
    const bool known = unread_.content == store::StoreCondition::Content::read;
    QString totals;
    if (store_ && journal_shown()) {
        totals = q(journal::totals_text(journal_.totals, texts.totals, texts.unnamed_drivers));
        if (const std::string missing = journal::missing_text(journal_, texts.missing, texts.missing_words);
            !missing.empty())
            totals += "\n" + q(missing);
    }
    lbl_spolu->setText(totals);
    // A journal without trips says so instead of showing an empty grid.
    lbl_ziadne->setText(q(texts.no_trips));
    lbl_ziadne->setVisible(store_ && journal_shown() && journal_.trips.empty());
    const std::string places = journal::coordinates_notice(journal_.coordinates_only, texts.places);
    lbl_miesta->setText(q(places));
    lbl_miesta->setVisible(!places.empty());
    QStringList database;
    bool recovered = false;
    if (store_) {
        const store::StoreNoticeTexts notice_texts = ui::store_notice_texts(shell_.active_language());
        std::vector<std::string> notices = store::store_notices(store_->condition(), notice_texts);
        // When held back, the notice names the database file in the data folder. When read, the
        // notices are the unacknowledged recoveries, an unsaved cache and the ledger's own
        // notices.
        if (!known) {
            const std::string path = (std::filesystem::path(shell_.data_folder()) / store::kDatabaseFileName).string();
            notices.push_back(store::unread_content_notice(unread_, path, notice_texts));
        } else {
            const auto open = store::unacknowledged_recoveries(store_->db());
            recovered = !open.empty();
            for (std::string& n : store::recovery_notices(open, notice_texts)) notices.push_back(std::move(n));
            if (!journal_.cache_not_saved.empty())
                notices.push_back(fill_in(notice_texts.cache_not_saved, {journal_.cache_not_saved}));
            for (const Text& n : journal::ledger_notices(journal_))
                notices.push_back(app::text_in("Tfrm_dennik", n, shell_.active_language()));
        }
        for (const std::string& notice : notices) database << q(notice);
    }
    lbl_databaza->setText(database.join('\n'));
    lbl_databaza->setVisible(!database.isEmpty());
    // Confirm is offered only while the read database has unacknowledged recoveries.
    btn_potvrd->setVisible(recovered);
}

void Tfrm_dennik::str_gridCellChanged(int row, int column) {
    // Ignores the grid's own filling, a missing store and rows beyond the journal.
    if (filling_ || !store_ || row < 0 || row >= static_cast<int>(journal_.trips.size())) return;
    const size_t r = static_cast<size_t>(row);
    journal::JournalTrip& trip = journal_.trips[r];
    QTableWidgetItem* item = str_grid->item(row, column);
    if (!item) return;
    ShownSuggestion* suggested = suggestion_of(row);
    // A suggested text typed over is the user's value, an emptied one too.
    const auto typed_over = [&](std::string& suggested_text, const std::string& typed, const std::string& stored,
                                const std::function<void()>& change) {
        // A typed text equal to the suggestion is no answer: nothing is written, the suggestion
        // stays, and the caller returns without refreshing the row.
        if (!suggested_text.empty() && typed == suggested_text) return false;
        if (typed != stored && !edit(change)) return true;  // refused: the cell shows what it showed
        // For example, with "Porada" suggested and nothing stored, an emptied cell equals the
        // stored empty text. Nothing is written, but the suggestion ends and the row shows the
        // cell empty.
        suggested_text.clear();
        return true;
    };
    if (column == kPurposeColumn) {
        const std::string purpose = item->text().trimmed().toStdString();
        std::string no_suggestion;
        // Without a suggestion, typed_over works on an empty local string, so any typed value
        // other than the stored one is written.
        std::string& suggested_purpose = suggested ? suggested->suggestion.purpose : no_suggestion;
        if (!typed_over(suggested_purpose, purpose, trip.purpose, [&] {
                // The purpose goes through set_trip_purpose, while the partner below goes through
                // edit_trip's partner field.
                journal::set_trip_purpose(store_->db(), journal_, r, purpose, edit_rules(), reason());
            }))
            return;
    } else if (column == kPartnerColumn) {
        const std::string partner = item->text().trimmed().toStdString();
        std::string no_suggestion;
        std::string& suggested_partner = suggested ? suggested->suggestion.partner : no_suggestion;
        if (!typed_over(suggested_partner, partner, trip.partner, [&] {
                journal::edit_trip(store_->db(), journal_, r, journal::TripField::partner, partner, reason(),
                                   edit_rules());
            }))
            return;
    } else if (column == kKindColumn && suggested && suggested->category) {
        // The box or the list changed the suggested category: the user's
        // choice is entered as it is, even when the tracker recorded it.
        const store::TripCategory shown = suggested->suggestion.category;
        const bool checked = item->checkState() == Qt::Checked;
        std::optional<store::TripCategory> chosen;
        // A check state that disagrees with the shown category means the box was clicked.
        // Otherwise the list changed UserRole, and its name is parsed.
        if (checked != (shown == store::TripCategory::private_use))
            chosen = store::recorded_category(checked);
        else
            chosen = store::parse_category(item->data(Qt::UserRole).toString().toStdString());
        // An unknown name, or the category already shown, writes nothing, and the cell keeps
        // showing the suggestion.
        if (!chosen || *chosen == shown) return;
        // The kind stops showing the suggestion only when the edit went through; a refused edit
        // leaves it suggested.
        if (edit([&] {
                journal::edit_trip(store_->db(), journal_, r, journal::TripField::category,
                                   std::string(store::category_name(*chosen)), reason(), edit_rules());
            }))
            suggested->category = false;
    } else if (column == kKindColumn) {
        const std::string chosen = item->data(Qt::UserRole).toString().toStdString();
        const auto category = store::parse_category(chosen);
        const bool is_private = item->checkState() == Qt::Checked;
        // Clicking the box leaves UserRole at the trip's category, so that case falls through to
        // the private-flag branch below.
        if (category && *category != trip.category()) {
            // The recorded category is stored as none: the tracker's flag holds.
            const bool recorded = *category == store::recorded_category(trip.recorded_private);
            edit([&] {
                journal::edit_trip(store_->db(), journal_, r, journal::TripField::category, recorded ? "" : chosen,
                                   reason(), edit_rules());
            });
        } else if (is_private != trip.is_private) {
            edit([&] { journal::set_trip_private(store_->db(), journal_, r, is_private, edit_rules(), reason()); });
        } else {
            return;
        }
    } else if (column == kDriverColumn && trip.driver_key) {
        const ui::DennikTexts texts = texts_of(shell_);
        // Typing the driver key, or the unnamed-driver text filled with that key, stores no name.
        std::string name = item->text().trimmed().toStdString();
        // The key itself, or the key as an unnamed driver shows: no name.
        if (name == *trip.driver_key || name == fill_in(texts.unnamed_driver, {*trip.driver_key})) name.clear();
        // The same name as before writes nothing; only the row is refilled, restoring its shown
        // text.
        if (name == trip.driver.value_or("")) {
            fill_row(row, texts);
            return;
        }
        const std::string key = *trip.driver_key;
        edit([&] {
            // The name is set for the key from the desktop's current date, not from the trip's
            // date.
            journal::set_driver(store_->db(), journal_, key, name, calendar_date(shell_.desktop().now().date()),
                                edit_note());
        });
        // Every trip with the same key shows the driver's name, so all their rows are refilled.
        for (size_t k = 0; k < journal_.trips.size(); ++k)
            if (journal_.trips[k].driver_key == key) fill_row(static_cast<int>(k), texts);
    } else {
        return;
    }
    // After an edit, or a refused one, the row is redrawn from journal_ and its column refitted,
    // and the totals, notices and suggestion count are brought up to date.
    fill_row(row, texts_of(shell_));
    fit_column(column);
    show_totals_and_notices();
    show_suggestions();
}

// Also forgets a suggestion whose kind, purpose and partner have all been answered, so later calls
// and the pending count skip it.
Tfrm_dennik::ShownSuggestion* Tfrm_dennik::suggestion_of(int row) {
    if (row < 0 || row >= static_cast<int>(suggestions_.size())) return nullptr;
    auto& s = suggestions_[static_cast<size_t>(row)];
    if (!s) return nullptr;
    // Nothing left to show once the user answered for every suggested value.
    if (!s->category && s->suggestion.partner.empty() && s->suggestion.purpose.empty()) {
        s.reset();
        return nullptr;
    }
    return &*s;
}

// Centres the main map on the trip's start; a trip without a start position leaves the map where
// it is.
void Tfrm_dennik::str_gridChosen(int row) {
    if (filling_ || row < 0 || row >= static_cast<int>(journal_.trips.size())) return;
    if (const auto& start = journal_.trips[static_cast<size_t>(row)].start_position)
        shell_.centre_map(start->lat, start->lon);
}

// The rules of an edit made now; the reason typed for corrections.
journal::EditRules Tfrm_dennik::edit_rules() const {
    return journal::edit_rules(shell_.settings(), now_of(shell_.desktop()));
}

std::string Tfrm_dennik::reason() const { return edt_dovod->text().trimmed().toStdString(); }

// The odometer, driver, vehicle and purchase corrections use this note, which demands a reason.
store::EditNote Tfrm_dennik::edit_note() const {
    store::EditNote note;
    note.reason = reason();
    note.author = store::Author::at(now_of(shell_.desktop()));
    note.reason_required = true;
    return note;
}

// Runs one change and reports whether it finished. Any failure is shown as a warning and returns
// false, so callers skip their follow-up work. The specific catches stand before std::exception,
// which would otherwise take them.
bool Tfrm_dennik::edit(const std::function<void()>& change) {
    try {
        change();
        return true;
    } catch (const store::ReasonMissing&) {
        shell_.desktop().warning(this, windowTitle(), q(texts_of(shell_).reason_missing));
        edt_dovod->setFocus();
    } catch (const store::PurchaseRefused& e) {
        shell_.desktop().warning(this, windowTitle(),
                                 q(app::text_in("Tfrm_dennik", e.text(), shell_.active_language())));
    } catch (const std::exception& e) {
        shell_.desktop().warning(this, windowTitle(), shell_.program_text(tripdesk::error_text(e)));
    }
    return false;
}

void Tfrm_dennik::btn_tachClick() {
    if (!store_) return;
    const store::OdometerReading reading{calendar_date(dte_tach->date()), edt_tach->value()};
    // A reading changes the odometer of every later trip, so the whole journal is read again.
    if (!edit([&] { store::set_odometer_reading(store_->db(), selection_.vehicle, reading, edit_note()); })) return;
    read_journal();
}

// Shared by the three exports. It asks for a path, starting in the last dialog folder, then writes
// in a job behind the progress panel. write returns notes that are added to the status line.
void Tfrm_dennik::save(const std::string& extension, const std::string& filter,
                       std::vector<Text> (*write)(const Tfrm_dennik&, const std::string&, Progress&)) {
    if (!store_) return;
    const ui::DennikTexts texts = texts_of(shell_);
    // Held by reference, so remember_dialog_folder updates the setting itself.
    std::string& last_folder = shell_.settings().dialogs.JournalOutputFolder;
    const std::string folder = journal::journal_output_folder(shell_.settings());
    const QString chosen = shell_.desktop().save_file(
        this, {.folder = ui::dialog_start_folder(last_folder, q(folder)),
               .proposed_name = q(file_name_ + extension),
               .filter = q(filter),
               .default_suffix = q(extension.substr(1))});
    if (chosen.isEmpty()) return;
    ui::remember_dialog_folder(last_folder, chosen);
    // A typed name without the extension (in any letter case) gets it.
    std::string path = chosen.toStdString();
    // For example, a typed "marec" becomes "marec.pdf".
    if (!has_extension(path, upper_ascii(extension))) path += extension;
    std::vector<Text> notes;
    try {
        ui::JobWindow busy(*this, shell_);
        // The maps' days are read and their tiles fetched with the progress panel up.
        const std::unique_ptr<Progress> shown = shell_.progress(ui::GridDuringProgress::shown);
        // run_job returning false means the user cancelled, so the status line says so instead of
        // naming a path.
        if (!shell_.run_job(*shown, [&](Progress& worker) { notes = write(*this, path, worker); })) {
            lbl_stav->setText(q(texts.save_cancelled));
            return;
        }
    } catch (const std::exception& e) {
        shell_.desktop().warning(this, windowTitle(), shell_.program_text(tripdesk::error_text(e)));
        return;
    }
    QStringList line{q(fill_in(texts.saved, {path}))};
    // The notes are worded through the MapPane texts in the screen's language.
    for (const Text& note : notes) line << ui::program_text("MapPane", note, shell_.active_language());
    lbl_stav->setText(line.join(' '));
}

void Tfrm_dennik::btn_pdfClick() {
    save(".pdf", texts_of(shell_).pdf_filter, [](const Tfrm_dennik& w, const std::string& path, Progress& progress) -> std::vector<Text> {
        // Without maps only the journal is written, and no notes are returned.
        if (!w.chk_mapy->isChecked()) {
            journal::write_journal_pdf(path, w.journal_);
            return {};
        }
        // A map of each of the period's day files, as `tripdesk journal --maps` draws them.
        std::vector<journal::CardDay> days;
        // Only the card's day files inside the selected period get a map.
        for (const journal::CardDay& day : journal::card_days(w.selection_.card_folder))
            if (day.date >= w.selection_.from && day.date <= w.selection_.to) days.push_back(day);
        journal::SettingsMaps maps =
            journal::journal_maps_from_settings(w.shell_.settings(), w.selection_.card_folder, days, false, progress);
        journal::write_journal_pdf(path, w.journal_, &maps.maps);
        return maps.tiles->notes();
    });
}

void Tfrm_dennik::btn_csvClick() {
    save(".csv", texts_of(shell_).csv_filter, [](const Tfrm_dennik& w, const std::string& path, Progress&) -> std::vector<Text> {
        const app::Settings& s = w.shell_.settings();
        // The CSV options come from frm_main's DatumDel and CisloDel settings.
        journal::write_journal_csv(path, w.journal_, {s.frm_main.DatumDel, s.frm_main.CisloDel});
        return {};
    });
}

void Tfrm_dennik::btn_xlsxClick() {
    save(".xlsx", texts_of(shell_).xlsx_filter, [](const Tfrm_dennik& w, const std::string& path, Progress&) {
        journal::write_journal_xlsx(path, w.journal_);
        return std::vector<Text>();
    });
}

// A failed check clears the previous finding, so no earlier seal stays shown.
void Tfrm_dennik::btn_overClick() {
    if (!store_) return;
    try {
        ui::BusyWindow busy(*this);
        seal_ = journal::verify_journal(store_->db(), store::vehicle_key(selection_.vehicle), selection_.card_folder,
                                        journal::card_days(selection_.card_folder), selection_.from, selection_.to);
    } catch (const std::exception& e) {
        seal_.reset();
        shell_.desktop().warning(this, windowTitle(), shell_.program_text(tripdesk::error_text(e)));
    }
    show_seal();
}

// The last check's finding in the screen's language; broken in red.
void Tfrm_dennik::show_seal() {
    lbl_pecat->setText(seal_ ? q(app::text_in("Tfrm_dennik", journal::seal_status(*seal_), shell_.active_language()))
                             : QString());
    // Red only when a finding exists and it is not intact.
    lbl_pecat->setStyleSheet(seal_ && !seal_->intact() ? "color: #b00000;" : "");
}

// The vehicle's and the company's data as the journal's header has them,
// and the period's purchases with the screen's words for their kinds.
void Tfrm_dennik::fill_vehicle_tab() {
    // The header fields show the journal's header, and the purchase list is rebuilt row by row
    // with the screen's kind words and each purchase's corrections.
    const journal::JournalHeader& h = journal_.header;
    tab_vozidlo->edt_vin->setText(q(h.vin));
    tab_vozidlo->edt_znacka->setText(q(h.make));
    tab_vozidlo->edt_model->setText(q(h.model));
    tab_vozidlo->edt_firma->setText(q(h.company));
    tab_vozidlo->edt_ico->setText(q(h.company_id));
    const ui::DennikTexts texts = texts_of(shell_);
    QStringList headings;
    for (const std::string& heading : texts.purchase_headings) headings << q(heading);
    QTableWidget* grid = tab_vozidlo->str_nakupy;
    // The purchase chosen before stays chosen (by its number) without filling the form again.
    const int chosen_row = grid->currentRow();
    std::optional<int64_t> chosen;
    if (chosen_row >= 0 && chosen_row < grid->rowCount() && grid->item(chosen_row, 0))
        chosen = grid->item(chosen_row, 0)->data(Qt::UserRole).toLongLong();
    // Without blocking, setting the current cell would run purchase_chosen and overwrite a form
    // the user may be filling in.
    const QSignalBlocker quiet(grid);
    grid->setHorizontalHeaderLabels(headings);
    grid->setRowCount(static_cast<int>(journal_.purchases.size()));
    // The current cell is cleared first so that an old row index cannot point at another purchase
    // once the list changes.
    grid->setCurrentCell(-1, -1);
    const journal::CellFormat format;
    for (int row = 0; row < grid->rowCount(); ++row) {
        const store::PurchaseHistory& h = journal_.purchases[static_cast<size_t>(row)];
        const store::Purchase& p = h.purchase;
        QStringList corrections;
        for (const store::LedgerEntry& e : h.corrections) corrections << purchase_correction_cell(e, texts);
        const QStringList cells = {q(journal::date_cell(p.date, format)),
                                   q(texts.purchase_kinds[static_cast<size_t>(p.kind)]),
                                   QString::number(p.quantity, 'f', 2),
                                   q(p.unit),
                                   QString::number(p.net, 'f', 2),
                                   QString::number(p.vat, 'f', 2),
                                   q(p.text),
                                   corrections.join("; ")};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c == 2 || c == 4 || c == 5) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(row, c, item);
        }
        // The purchase number on column 0 is how the chosen purchase is found again on the next
        // fill.
        grid->item(row, 0)->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(p.number));
        if (chosen && p.number == *chosen) grid->setCurrentCell(row, 0);
    }
    grid->resizeColumnsToContents();
    // Correcting needs a writable database and a chosen purchase.
    tab_vozidlo->btn_opravit_nakup->setEnabled(changeable_database() && grid->currentRow() >= 0);
}

// The form with the chosen purchase's values, to be corrected or added again.
void Tfrm_dennik::purchase_chosen(int row) {
    // Filling the form lets the user correct this purchase or add a similar one. The kind's combo
    // index is its store::PurchaseKind value.
    const bool chosen = row >= 0 && row < static_cast<int>(journal_.purchases.size());
    tab_vozidlo->btn_opravit_nakup->setEnabled(chosen && changeable_database());
    if (!chosen) return;
    const store::Purchase& p = journal_.purchases[static_cast<size_t>(row)].purchase;
    tab_vozidlo->dte_nakup->setDate(qdate(p.date));
    tab_vozidlo->cmb_nakup->setCurrentIndex(static_cast<int>(p.kind));
    tab_vozidlo->edt_mnozstvo->setValue(p.quantity);
    tab_vozidlo->cmb_jednotka->setCurrentText(q(p.unit));
    tab_vozidlo->edt_bez_dph->setValue(p.net);
    tab_vozidlo->edt_dph->setValue(p.vat);
    tab_vozidlo->edt_popis->setText(q(p.text));
}

store::Purchase Tfrm_dennik::form_purchase() const {
    store::Purchase purchase;
    purchase.date = calendar_date(tab_vozidlo->dte_nakup->date());
    // An empty kind list's -1 becomes the first kind.
    purchase.kind = static_cast<store::PurchaseKind>(std::max(0, tab_vozidlo->cmb_nakup->currentIndex()));
    purchase.quantity = tab_vozidlo->edt_mnozstvo->value();
    purchase.unit = tab_vozidlo->cmb_jednotka->currentText().toStdString();
    purchase.net = tab_vozidlo->edt_bez_dph->value();
    purchase.vat = tab_vozidlo->edt_dph->value();
    purchase.text = tab_vozidlo->edt_popis->text().trimmed().toStdString();
    return purchase;
}

void Tfrm_dennik::purchases_changed() {
    // Called after a purchase is added or corrected. The list and the ledger head hash are read
    // again so that journal_ matches the store.
    journal_.purchases = store::purchases(store_->db(), selection_.vehicle, selection_.from, selection_.to);
    journal_.head_hash = store::ledger_head(store_->db()).hash;
}

void Tfrm_dennik::btn_udajeClick() {
    if (!store_) return;
    const auto text = [](const QLineEdit* e) { return e->text().trimmed().toStdString(); };
    const store::VehicleData data{text(tab_vozidlo->edt_vin), text(tab_vozidlo->edt_znacka),
                                  text(tab_vozidlo->edt_model)};
    // One field after another: a refused correction keeps the fields stored before it.
    const bool stored = edit([&] {
        store::set_vehicle_field(store_->db(), selection_.vehicle, store::ledger_field::vin, data.vin, edit_note());
        journal_.header.vin = data.vin;
        store::set_vehicle_field(store_->db(), selection_.vehicle, store::ledger_field::make, data.make, edit_note());
        journal_.header.make = data.make;
        store::set_vehicle_field(store_->db(), selection_.vehicle, store::ledger_field::model, data.model, edit_note());
        journal_.header.model = data.model;
    });
    // The company's data are settings, saved with the others at exit.
    app::Settings& settings = shell_.settings();
    // The company fields are stored in the settings whether or not the vehicle fields were stored.
    settings.frm_setexp.JournalCompany = journal_.header.company = text(tab_vozidlo->edt_firma);
    settings.frm_setexp.JournalCompanyId = journal_.header.company_id = text(tab_vozidlo->edt_ico);
    if (stored) journal_.head_hash = store::ledger_head(store_->db()).hash;
    fill_vehicle_tab();
}

void Tfrm_dennik::btn_nakupClick() {
    if (!store_) return;
    const store::Purchase purchase = form_purchase();
    if (!edit([&] {
            store::add_purchase(store_->db(), selection_.vehicle, purchase, store::Author::at(now_of(shell_.desktop())));
            purchases_changed();
        }))
        return;
    // Only the description is cleared; the date, kind, unit and amounts stay for the next
    // purchase.
    tab_vozidlo->edt_popis->clear();
    fill_vehicle_tab();
}

void Tfrm_dennik::btn_opravit_nakupClick() {
    const int row = tab_vozidlo->str_nakupy->currentRow();
    if (!store_ || row < 0 || row >= static_cast<int>(journal_.purchases.size())) return;
    const store::Purchase& stored = journal_.purchases[static_cast<size_t>(row)].purchase;
    // valueFromText(textFromValue(kept)) is the stored amount as the box would show it. When the
    // box still holds exactly that, the amount was not touched, and the stored value is sent back.
    store::Purchase purchase = form_purchase();
    // The number ties the form to the stored purchase being corrected.
    purchase.number = stored.number;
    // The boxes show two decimals: an amount left as shown keeps the stored
    // one (1.125 kWh entered on the command line), only a typed one replaces it.
    for (const auto& [typed, kept, box] :
         {std::tuple{&purchase.quantity, stored.quantity, tab_vozidlo->edt_mnozstvo},
          std::tuple{&purchase.net, stored.net, tab_vozidlo->edt_bez_dph},
          std::tuple{&purchase.vat, stored.vat, tab_vozidlo->edt_dph}})
        if (box->valueFromText(box->textFromValue(kept)) == *typed) *typed = kept;
    if (!edit([&] {
            store::correct_purchase(store_->db(), selection_.vehicle, purchase, edit_note());
            purchases_changed();
        }))
        return;
    fill_vehicle_tab();
}

void Tfrm_dennik::show_regrouping() {
    const int row = str_grid->currentRow();
    // Merging and splitting are offered only for a current row in a journal whose entries were
    // read.
    const bool chosen = store_ && unread_.content == store::StoreCondition::Content::read && row >= 0 &&
                        row < static_cast<int>(journal_.trips.size());
    for (QWidget* w : std::initializer_list<QWidget*>{btn_zlucit, spn_zaznam, btn_rozdelit}) w->setEnabled(chosen);
    const ui::DennikTexts texts = texts_of(shell_);
    if (!chosen) {
        split_choices_.clear();
        split_choices_of_.reset();
        show_split_choice(texts);
        return;
    }
    const journal::JournalTrip& trip = journal_.trips[static_cast<size_t>(row)];
    const std::pair trip_key{trip.day_file, trip.record};
    // The cache key is the trip's day file and first record. A re-read journal reuses the cache
    // unless read_journal reset it.
    if (split_choices_of_ != trip_key) {
        // Read from the day file as the split reads it, once per chosen trip.
        split_choices_.clear();
        split_choices_failed_ = nullptr;
        try {
            const journal::RegroupDay day =
                journal::regroup_day(shell_.settings(), selection_.vehicle, selection_.card_folder, trip.day_file);
            split_choices_ = journal::split_choices(store_->db(), day, trip.record,
                                                    TimeZone::load(shell_.settings().frm_setexp.JournalTimeZone));
        } catch (const journal::RegroupRefused& e) {
            // Failures are kept as functions, so their text is worded again in whichever language
            // is active when shown, for example after a language change.
            split_choices_failed_ = [this, text = e.text()] {
                return q(app::text_in("Tfrm_dennik", text, shell_.active_language()));
            };
        } catch (const std::exception& e) {
            split_choices_failed_ = [this, text = tripdesk::error_text(e)] { return shell_.program_text(text); };
        }
        split_choices_of_ = trip_key;
    }
    const QSignalBlocker quiet(spn_zaznam);  // the label follows once the range is set
    if (split_choices_.empty()) {
        // With no choices the box holds a single value, the record after the trip's first, and the
        // label shows split_none.
        spn_zaznam->setRange(trip.record + 1, trip.record + 1);
    } else {
        // Records between the first and last choice that are not themselves choices show
        // split_not_here and disable the button.
        spn_zaznam->setRange(split_choices_.front().record, split_choices_.back().record);
    }
    show_split_choice(texts);
}

void Tfrm_dennik::show_split_choice(const ui::DennikTexts& texts) {
    const int row = str_grid->currentRow();
    // Nothing is shown until choices have been read for a trip.
    if (!split_choices_of_ || row < 0 || row >= static_cast<int>(journal_.trips.size())) {
        lbl_zaznam_cas->clear();
        return;
    }
    const int record = spn_zaznam->value();
    const auto choice = std::find_if(split_choices_.begin(), split_choices_.end(),
                                     [record](const journal::SplitChoice& c) { return c.record == record; });
    const bool splits = choice != split_choices_.end();
    // The split button is enabled only on a record that is one of the choices.
    spn_zaznam->setEnabled(!split_choices_.empty());
    btn_rozdelit->setEnabled(splits);
    if (split_choices_failed_) {
        lbl_zaznam_cas->setText(split_choices_failed_());
        return;
    }
    std::string shown;
    if (split_choices_.empty()) {
        shown = texts.split_none;
    } else if (!splits) {
        shown = fill_in(texts.split_not_here, {std::to_string(record)});
    } else if (!choice->departure) {
        shown = fill_in(texts.split_no_time, {std::to_string(record)});
    } else {
        // With seconds, as neighbouring records are seconds apart; the date only when not the trip's own.
        const LocalDateTime& at = *choice->departure;
        // For example, 30605 seconds shows as 08:30:05.
        std::string when = c_format("%.2d:%.2d:%.2d", at.seconds / 3600, at.seconds / 60 % 60, at.seconds % 60);
        // A departure on a later date than the trip's row, for example past midnight, shows with
        // its date.
        if (at.date != journal_.trips[static_cast<size_t>(row)].date)
            when = journal::date_cell(at.date, {}) + " " + when;
        shown = fill_in(texts.split_at, {std::to_string(record), when});
    }
    lbl_zaznam_cas->setText(q(shown));
}

// Shared by merge and split. It checks the reason and asks the question, filled with the trip, the
// extra values and the reason. It then runs the change on the day file and reads the journal
// again.
void Tfrm_dennik::regroup(const std::string& question, const std::vector<std::string>& values,
                          const std::function<void(const journal::RegroupDay&, const std::string&)>& change,
                          const std::string& done) {
    const int row = str_grid->currentRow();
    if (!store_ || row < 0 || row >= static_cast<int>(journal_.trips.size())) return;
    const ui::DennikTexts texts = texts_of(shell_);
    const std::string why = reason();
    // Checked before the question, so the user is not asked about a change that merge_trips or
    // split_trip would refuse without a reason.
    if (why.empty()) {
        shell_.desktop().warning(this, windowTitle(), q(texts.regroup_reason));
        edt_dovod->setFocus();
        return;
    }
    const journal::JournalTrip& trip = journal_.trips[static_cast<size_t>(row)];
    const std::string named = trip_text(trip);
    // The question's placeholders are %1 for the trip, then the values, then the reason last: two
    // for a merge, three for a split.
    std::vector<std::string> filled{named};
    filled.insert(filled.end(), values.begin(), values.end());
    filled.push_back(why);
    // No is the default button, so pressing Enter does not regroup.
    const auto answer = shell_.desktop().message_box(this, {.icon = QMessageBox::Question,
                                                            .title = windowTitle(),
                                                            .text = q(fill_in(question, filled)),
                                                            .buttons = QMessageBox::Yes | QMessageBox::No,
                                                            .default_button = QMessageBox::No});
    if (answer != QMessageBox::Yes) return;
    try {
        // The day file is read afresh at the moment of the change, not reused from the split
        // choices.
        change(journal::regroup_day(shell_.settings(), selection_.vehicle, selection_.card_folder, trip.day_file), why);
    } catch (const journal::RegroupRefused& e) {
        shell_.desktop().warning(this, windowTitle(),
                                 q(app::text_in("Tfrm_dennik", e.text(), shell_.active_language())));
        return;
    } catch (const std::exception& e) {
        shell_.desktop().warning(this, windowTitle(), shell_.program_text(tripdesk::error_text(e)));
        return;
    }
    // The day's trips are others now: the journal is read again from the card and the ledger.
    // A cancelled reading leaves its own word in the status line.
    if (!read_journal()) return;
    // A merge leaves one row fewer. The row index is kept where it still exists, otherwise the
    // last row is chosen.
    str_grid->setCurrentCell(std::min(row, str_grid->rowCount() - 1), 0);
    // named was taken before reading again, because the trip at this row may now be another one.
    lbl_stav->setText(q(fill_in(done, {named})));
}

void Tfrm_dennik::btn_zlucitClick() {
    const ui::DennikTexts texts = texts_of(shell_);
    const int row = str_grid->currentRow();
    if (row < 0 || row >= static_cast<int>(journal_.trips.size())) return;
    // The chosen trip is identified to merge_trips by its first counted record in its day file.
    const int record = journal_.trips[static_cast<size_t>(row)].record;
    regroup(texts.merge_question, {},
            [&](const journal::RegroupDay& day, const std::string& why) {
                journal::merge_trips(store_->db(), day, record, why, store::Author::at(now_of(shell_.desktop())));
            },
            texts.merged);
}

void Tfrm_dennik::btn_rozdelitClick() {
    const ui::DennikTexts texts = texts_of(shell_);
    const int row = str_grid->currentRow();
    if (row < 0 || row >= static_cast<int>(journal_.trips.size())) return;
    const int record = journal_.trips[static_cast<size_t>(row)].record;
    // The split record is the spin box value; split_trip refuses it unless it is a counted record
    // of that trip after the trip's first.
    const int at = spn_zaznam->value();
    regroup(texts.split_question, {std::to_string(at)},
            [&](const journal::RegroupDay& day, const std::string& why) {
                journal::split_trip(store_->db(), day, record, at, why, store::Author::at(now_of(shell_.desktop())));
            },
            texts.split);
}

void Tfrm_dennik::btn_zatvorClick() { close(); }

void Tfrm_dennik::btn_obdobieClick() {
    if (!store_) return;
    // Dates are accepted in either order: from 31.03. to 01.03. reads as 01.03. to 31.03.
    CalendarDate from = calendar_date(dte_od->date()), to = calendar_date(dte_do->date());
    if (to < from) std::swap(from, to);
    selection_.from = from;
    selection_.to = to;
    // The proposed export name follows the new period.
    file_name_ = app::period_name(selection_.vehicle, from, to);
    lbl_stav->clear();
    read_journal();
}

// Try again reopens the database.
void Tfrm_dennik::btn_znovaClick() { read_journal(StoreOpening::anew); }

void Tfrm_dennik::btn_potvrdClick() {
    if (!store_) return;
    try {
        // A failure is shown, and the notices are refreshed anyway, so the confirm button reflects
        // what is still unacknowledged.
        store::acknowledge_recoveries(store_->db());
    } catch (const std::exception& e) {
        shell_.desktop().warning(this, windowTitle(), shell_.program_text(tripdesk::error_text(e)));
    }
    show_totals_and_notices();
}

void Tfrm_dennik::closeEvent(QCloseEvent* event) {
    store_.reset();  // the database stays open only while a journal is shown
    QWidget::closeEvent(event);
}

namespace tripdesk::ui {

void men_dennikClick(tripdesk::ui::Shell& shell) {
    // form<> may give no window; the window is shown only after load has read a period.
    Tfrm_dennik* window = form<Tfrm_dennik>(shell);
    if (window && window->load()) shell.UkazOknoCenter(window);
}

}  // namespace tripdesk::ui
