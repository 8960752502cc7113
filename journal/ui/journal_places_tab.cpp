// Logic headers before Qt ones: Qt defines "slots" as a macro.
#include "common/c_format.h"
#include "common/io_error.h"
#include "common/trimmed.h"
#include "journal/journal_cells.h"
#include "journal/journal_place_index.h"

#include "ui/captions.h"
#include "ui/desktop.h"
#include "ui/shell.h"
#include "ui/named_widget.h"
#include "journal/ui/journal_places_tab.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace tripdesk;

namespace {

// Texts are looked up under the journal window's name, so this tab shares that window's text table
// with the rest of the journal screen.
constexpr const char* kWindow = "Tfrm_dennik";

QString q(const std::string& text) { return QString::fromStdString(text); }

// Five decimals in latitude, longitude order, e.g. 48.14860, 17.10770; the same form is used for
// stored and offered places.
std::string position_text(double lat, double lon) { return c_format("%.5f, %.5f", lat, lon); }

// Both tables of the tab are read-only lists filled only by code, picked one whole row at a time,
// with no row numbers, and their last column takes the remaining width.
QTableWidget* named_table(const char* name, QWidget* parent, int columns) {
    auto* table = new QTableWidget(parent);
    table->setObjectName(name);
    table->setColumnCount(columns);
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

using tripdesk::ui::named;

// Each cell's text is also its tooltip, so text cut off in a narrow column can still be read; the
// table owns the items it is given.
void set_row(QTableWidget* table, int row, const QStringList& cells) {
    for (int c = 0; c < cells.size(); ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        item->setToolTip(cells[c]);
        table->setItem(row, c, item);
    }
}

// The kinds in the combo box's order.
constexpr store::PlaceKind kKinds[] = {store::PlaceKind::other, store::PlaceKind::home, store::PlaceKind::work};
// Index-parallel to kKinds: combo entry i stands for kKinds[i] and is captioned with kKindIds[i],
// so the two arrays must keep the same order.
constexpr const char* kKindIds[] = {"txt_kind_other", "txt_kind_home", "txt_kind_work"};
// The categories after the first entry, "no defaults".
constexpr store::TripCategory kCategories[] = {store::TripCategory::business, store::TripCategory::private_use,
                                               store::TripCategory::commute};
// Index-parallel to kCategories; the category combo's entry 0 is "no defaults", so combo index n
// maps to kCategories[n - 1] and caption kCategoryIds[n - 1].
constexpr const char* kCategoryIds[] = {"txt_business", "txt_private", "txt_commute"};

}  // namespace

// Builds and lays out the tab's widgets; `window_` supplies the open database, the selected trip
// and the places_changed notification that this tab relies on.
JournalPlacesTab::JournalPlacesTab(tripdesk::ui::Shell& shell, Window window, QWidget* parent)
    : QWidget(parent), shell_(shell), window_(std::move(window)) {
    setObjectName("tab_miesta");
    tbl_miesta = named_table("tbl_miesta", this, 7);
    lbl_caste = named<QLabel>("lbl_caste", this);
    lbl_caste->setWordWrap(true);
    tbl_caste = named_table("tbl_caste", this, 3);
    lbl_jazda = named<QLabel>("lbl_jazda", this);
    lbl_nazov = named<QLabel>("lbl_nazov", this);
    edt_nazov = named<QLineEdit>("edt_nazov", this);
    lbl_druh = named<QLabel>("lbl_druh", this);
    cmb_druh = named<QComboBox>("cmb_druh", this);
    lbl_polomer = named<QLabel>("lbl_polomer", this);
    spn_polomer = named<QSpinBox>("spn_polomer", this);
    // The radius is in whole metres, the unit of JournalPlace::radius_m.
    spn_polomer->setRange(1, 100000);
    lbl_kategoria = named<QLabel>("lbl_kategoria", this);
    cmb_kategoria = named<QComboBox>("cmb_kategoria", this);
    lbl_partner = named<QLabel>("lbl_partner", this);
    edt_partner = named<QLineEdit>("edt_partner", this);
    lbl_ucel = named<QLabel>("lbl_ucel", this);
    edt_ucel = named<QLineEdit>("edt_ucel", this);
    btn_zaciatok = named<QPushButton>("btn_zaciatok", this);
    btn_koniec = named<QPushButton>("btn_koniec", this);
    btn_caste = named<QPushButton>("btn_caste", this);
    btn_odstranit = named<QPushButton>("btn_odstranit", this);
    // The items start without text: lng_Reload captions them by position, so three kinds and four
    // category entries (no defaults plus three) must match the arrays above.
    for (int i = 0; i < 3; ++i) cmb_druh->addItem(QString());
    for (int i = 0; i < 4; ++i) cmb_kategoria->addItem(QString());
    connect(btn_zaciatok, &QPushButton::clicked, this, [this] { btn_zaciatokClick(); });
    connect(btn_koniec, &QPushButton::clicked, this, [this] { btn_koniecClick(); });
    connect(btn_caste, &QPushButton::clicked, this, [this] { btn_casteClick(); });
    connect(btn_odstranit, &QPushButton::clicked, this, [this] { btn_odstranitClick(); });

    auto* form = new QFormLayout;
    form->addRow(lbl_nazov, edt_nazov);
    form->addRow(lbl_druh, cmb_druh);
    form->addRow(lbl_polomer, spn_polomer);
    form->addRow(lbl_kategoria, cmb_kategoria);
    form->addRow(lbl_partner, edt_partner);
    form->addRow(lbl_ucel, edt_ucel);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btn_zaciatok);
    buttons->addWidget(btn_koniec);
    buttons->addWidget(btn_caste);
    buttons->addStretch();
    buttons->addWidget(btn_odstranit);
    auto* layout = new QVBoxLayout(this);
    // The stored places table gets twice the height given to the table of offered places.
    layout->addWidget(tbl_miesta, 2);
    layout->addWidget(lbl_caste);
    layout->addWidget(tbl_caste, 1);
    layout->addWidget(lbl_jazda);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

// Besides the combo captions, both tables are refilled, because their kind and category cells hold
// translated texts.
void JournalPlacesTab::lng_Reload(int language_number) {
    const auto text = [language_number](const char* id) { return ui::window_text(kWindow, id, language_number); };
    for (int i = 0; i < 3; ++i) cmb_druh->setItemText(i, text(kKindIds[i]));
    cmb_kategoria->setItemText(0, text("txt_no_defaults"));
    for (int i = 0; i < 3; ++i) cmb_kategoria->setItemText(i + 1, text(kCategoryIds[i]));
    fill_places();
    fill_offered();
    show_selected_trip();
}

// Both lists are cleared first, so a journal without a database, or a failed read, shows empty
// tables instead of the previous journal's places.
void JournalPlacesTab::show_journal(const journal::Journal& journal) {
    places_.clear();
    offered_.clear();
    const double radius = shell_.settings().frm_setexp.JournalPlaceRadius;
    // The settings' radius becomes the default for new places; the cast drops any fraction, e.g.
    // 150.7 becomes 150.
    spn_polomer->setValue(static_cast<int>(radius));
    if (store::Database* db = window_.database()) {
        try {
            places_ = store::journal_places(*db);
            // Offered places are computed from this journal's trips against an index of the stored
            // places, using the settings' radius.
            offered_ = journal::offered_places(journal, journal::JournalPlaceIndex(places_), radius);
        } catch (const std::exception& e) {
            // A read error is only reported; the tab stays usable with whatever was filled before
            // the throw.
            warn(shell_.program_text(error_text(e)));
        }
    }
    fill_places();
    fill_offered();
    show_selected_trip();
}

void JournalPlacesTab::fill_places() {
    const int language = shell_.active_language();
    tbl_miesta->clearContents();
    tbl_miesta->setRowCount(static_cast<int>(places_.size()));
    for (size_t r = 0; r < places_.size(); ++r) {
        const store::JournalPlace& p = places_[r];
        // The kind's position in kKinds selects its caption in kKindIds.
        const auto kind = std::find(std::begin(kKinds), std::end(kKinds), p.kind) - std::begin(kKinds);
        QString category;
        if (p.category) {
            const auto c = std::find(std::begin(kCategories), std::end(kCategories), *p.category) - std::begin(kCategories);
            category = ui::window_text(kWindow, kCategoryIds[c], language);
        }
        set_row(tbl_miesta, static_cast<int>(r),
                {q(p.name), ui::window_text(kWindow, kKindIds[kind], language), q(position_text(p.lat, p.lon)),
                 QString::number(p.radius_m, 'f', 0), category, q(p.partner), q(p.purpose)});
    }
    tbl_miesta->resizeColumnsToContents();
    // Removal needs a stored place to pick.
    btn_odstranit->setEnabled(!places_.empty());
}

void JournalPlacesTab::fill_offered() {
    tbl_caste->clearContents();
    tbl_caste->setRowCount(static_cast<int>(offered_.size()));
    for (size_t r = 0; r < offered_.size(); ++r) {
        const journal::OfferedPlace& o = offered_[r];
        set_row(tbl_caste, static_cast<int>(r),
                {q(position_text(o.centre.lat, o.centre.lon)), QString::number(o.visits), q(o.name)});
    }
    tbl_caste->resizeColumnsToContents();
    // Adding an offered place needs at least one offered place.
    btn_caste->setEnabled(!offered_.empty());
}

void JournalPlacesTab::show_selected_trip() {
    const int language = shell_.active_language();
    const journal::JournalTrip* trip = window_.selected_trip();
    // Each button is enabled only when the selected trip has that end's position, which add_place
    // needs as coordinates.
    btn_zaciatok->setEnabled(trip && trip->start_position);
    btn_koniec->setEnabled(trip && trip->end_position);
    if (!trip) {
        lbl_jazda->setText(ui::window_text(kWindow, "txt_no_selected_trip", language));
        return;
    }
    // The label names the trip by its date and departure time, followed by its from and to places.
    const std::string when = journal::date_cell(trip->date, {}) + " " + journal::time_cell(trip->start_seconds);
    lbl_jazda->setText(ui::window_text(kWindow, "txt_selected_trip", language,
                                       {q(when), q(trip->from), q(trip->to)}));
}

void JournalPlacesTab::warn(const QString& text) { shell_.desktop().warning(this, window()->windowTitle(), text); }

// Stores a new journal place at `at`. The name is the trimmed edit field, or `text` (the trip's
// place or the offered name) when that is empty; with neither, a warning is shown and nothing is
// stored.
void JournalPlacesTab::add_place(const GroundPosition& at, const std::string& text) {
    store::Database* db = window_.database();
    if (!db) return;
    const int language = shell_.active_language();
    store::JournalPlace place;
    place.name = std::string(trimmed(edt_nazov->text().toStdString()));
    if (place.name.empty()) place.name = text;
    if (place.name.empty()) {
        warn(ui::window_text(kWindow, "msg_place_name", language));
        return;
    }
    place.lat = at.lat;
    place.lon = at.lon;
    place.radius_m = spn_polomer->value();
    // currentIndex is -1 when no entry is current; clamping to 0 falls back to kKinds[0], the
    // "other" kind.
    place.kind = kKinds[std::max(cmb_druh->currentIndex(), 0)];
    // Entry 0 leaves the category unset, so the place carries no category default.
    if (cmb_kategoria->currentIndex() > 0) place.category = kCategories[cmb_kategoria->currentIndex() - 1];
    place.partner = std::string(trimmed(edt_partner->text().toStdString()));
    place.purpose = std::string(trimmed(edt_ucel->text().toStdString()));
    try {
        // A false result means the name is already taken; the form is kept so the user can rename
        // and retry.
        if (!store::add_journal_place(*db, place)) {
            warn(ui::window_text(kWindow, "msg_place_exists", language, {q(place.name)}));
            return;
        }
    } catch (const std::exception& e) {
        warn(shell_.program_text(error_text(e)));
        return;
    }
    // Only the name, partner and purpose fields are cleared, so the kind, radius and category can
    // be reused for the next place.
    edt_nazov->clear();
    edt_partner->clear();
    edt_ucel->clear();
    window_.places_changed();
}

// The trip and its position are checked again, since the click handler can also be reached while
// the button state is out of date.
void JournalPlacesTab::btn_zaciatokClick() {
    const journal::JournalTrip* trip = window_.selected_trip();
    if (trip && trip->start_position) add_place(*trip->start_position, trip->from);
}

void JournalPlacesTab::btn_koniecClick() {
    const journal::JournalTrip* trip = window_.selected_trip();
    if (trip && trip->end_position) add_place(*trip->end_position, trip->to);
}

void JournalPlacesTab::btn_casteClick() {
    const int row = tbl_caste->currentRow();
    if (row < 0 || row >= static_cast<int>(offered_.size())) return;
    // The offered place is copied rather than referenced, so add_place keeps valid arguments
    // whatever places_changed later does to offered_.
    const journal::OfferedPlace chosen = offered_[static_cast<size_t>(row)];
    add_place(chosen.centre, chosen.name);
}

void JournalPlacesTab::btn_odstranitClick() {
    store::Database* db = window_.database();
    const int row = tbl_miesta->currentRow();
    // Table rows mirror places_, so the current row is checked against its size before it is used
    // as an index.
    if (!db || row < 0 || row >= static_cast<int>(places_.size())) return;
    try {
        // Places are removed by their name.
        store::remove_journal_place(*db, places_[static_cast<size_t>(row)].name);
    } catch (const std::exception& e) {
        warn(shell_.program_text(error_text(e)));
        return;
    }
    window_.places_changed();
}
