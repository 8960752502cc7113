// Logic headers before Qt ones: Qt defines "slots" as a macro.
#include "app/card_image.h"
#include "app/image_info.h"
#include "common/ascii_case.h"
#include "common/file_extension.h"
#include "common/io_error.h"
#include "common/paths.h"
#include "fleet/fleet_build.h"
#include "fleet/fleet_files.h"
#include "fleet/fleet_setup.h"
#include "fleet/fleet_tables.h"
#include "journal/configured_places.h"
#include "store/store.h"
#include "store/store_notices.h"

#include "fleet/ui/fleet_chart.h"
#include "fleet/ui/frm_vozpark.h"
#include "ui/job_window.h"
#include "ui/calendar_dates.h"
#include "ui/captions.h"
#include "ui/desktop.h"
#include "ui/dialog_folders.h"
#include "ui/grid_columns.h"
#include "ui/shell.h"
#include "ui/store_notice_texts.h"
#include "ui/named_widget.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <chrono>
#include <filesystem>
#include <optional>

using namespace tripdesk;
using ui::calendar_date;
using ui::qdate;

namespace {

// The window's object name, also the key under which apply_captions, window_text and program_text
// look up this window's captions and texts.
constexpr const char* kWindow = "Tfrm_vozpark";

// The window's size where the screen allows it: a 1366 x 768 screen holds it
// with the desktop's panels.
constexpr int kWidth = 1120;
// Also sets the splitter's starting sizes and caps the size men_vozparkClick gives the window.
constexpr int kHeight = 660;
// A column's width where its contents would make it wider.
constexpr int kWidestColumn = 320;

// QString::fromStdString reads the bytes as UTF-8.
QString q(const std::string& text) { return QString::fromStdString(text); }

// Read-only grids without row numbers, where a selection is one whole row, so a chosen or
// double-clicked row of str_vynimky stands for one exception.
QTableWidget* named_grid(const char* name, QWidget* parent) {
    auto* grid = ui::named<QTableWidget>(name, parent);
    grid->verticalHeader()->hide();
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(false);
    // Each column as wide as what it shows (fill_tables): a last column
    // stretched over the rest of the window would look like the widest value.
    grid->horizontalHeader()->setStretchLastSection(false);
    return grid;
}

}  // namespace

// The grids start empty: lng_Reload at the end fills them from the still empty report_, and with
// shown_ false the export buttons stay disabled until read_report succeeds.
Tfrm_vozpark::Tfrm_vozpark(tripdesk::ui::Shell& shell) : QWidget(nullptr, Qt::Window), shell_(shell) {
    setObjectName(kWindow);
    resize(kWidth, kHeight);

    lbl_obdobie = ui::named<QLabel>("lbl_obdobie", this);
    dte_od = ui::date_edit("dte_od", this);
    dte_do = ui::date_edit("dte_do", this);
    btn_obdobie = ui::named<QPushButton>("btn_obdobie", this);
    connect(btn_obdobie, &QPushButton::clicked, this, [this] { btn_obdobieClick(); });

    tab_karty = new QTabWidget(this);
    tab_karty->setObjectName("tab_karty");
    // The vehicles' table above their chart; the user drags the border.
    auto* vehicles = new QSplitter(Qt::Vertical, tab_karty);
    vehicles->setObjectName("spl_vozidla");
    vehicles->setChildrenCollapsible(false);
    str_vozidla = named_grid("str_vozidla", vehicles);
    grf_km = new FleetChart(vehicles);
    vehicles->addWidget(str_vozidla);
    vehicles->addWidget(grf_km);
    // 330 pixels for the table and 220 for the chart; the splitter keeps that proportion at
    // whatever height it gets.
    vehicles->setSizes({kHeight / 2, kHeight / 3});
    str_vodici = named_grid("str_vodici", tab_karty);
    str_vynimky = named_grid("str_vynimky", tab_karty);
    // The tab captions come from lng_Reload by index, so the tabs must stay in this order:
    // vehicles, drivers, exceptions.
    tab_karty->addTab(vehicles, QString());
    tab_karty->addTab(str_vodici, QString());
    tab_karty->addTab(str_vynimky, QString());
    // Without this filter a grid's resize would not refit its columns (eventFilter).
    for (QTableWidget* grid : {str_vozidla, str_vodici, str_vynimky}) grid->installEventFilter(this);
    // The row is -1 when no cell is current; str_vynimkyChosen ignores that.
    connect(str_vynimky, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int, int) { str_vynimkyChosen(row); });
    connect(str_vynimky, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { str_vynimkyDblClick(row); });

    lbl_poznamka = ui::named<QLabel>("lbl_poznamka", this);
    lbl_poznamka->setWordWrap(true);
    // Shown only when read_report has notices to put in it.
    lbl_poznamka->hide();
    btn_pdf = ui::named<QPushButton>("btn_pdf", this);
    btn_csv = ui::named<QPushButton>("btn_csv", this);
    btn_xlsx = ui::named<QPushButton>("btn_xlsx", this);
    lbl_stav = ui::named<QLabel>("lbl_stav", this);
    lbl_stav->setWordWrap(true);
    btn_zatvor = ui::named<QPushButton>("btn_zatvor", this);
    connect(btn_pdf, &QPushButton::clicked, this, [this] { btn_pdfClick(); });
    connect(btn_csv, &QPushButton::clicked, this, [this] { btn_csvClick(); });
    connect(btn_xlsx, &QPushButton::clicked, this, [this] { btn_xlsxClick(); });
    connect(btn_zatvor, &QPushButton::clicked, this, [this] { btn_zatvorClick(); });

    auto* period = new QHBoxLayout;
    period->addWidget(lbl_obdobie);
    period->addWidget(dte_od);
    period->addWidget(dte_do);
    period->addWidget(btn_obdobie);
    period->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btn_pdf);
    buttons->addWidget(btn_csv);
    buttons->addWidget(btn_xlsx);
    // The stretch factor gives the status text the spare width, so btn_zatvor sits at the right
    // end.
    buttons->addWidget(lbl_stav, 1);
    buttons->addWidget(btn_zatvor);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(period);
    layout->addWidget(tab_karty, 1);
    layout->addWidget(lbl_poznamka);
    layout->addLayout(buttons);

    connect(&shell_, &tripdesk::ui::Shell::language_changed, this, [this](int language) { lng_Reload(language); });
    // Called last because lng_Reload sets the tab texts, the chart's legend and the grids.
    lng_Reload(shell_.active_language());
}

QString Tfrm_vozpark::text(const char* id) const { return ui::window_text(kWindow, id, shell_.active_language()); }

// Headings and cell texts are text ids resolved while filling, so a new language refills the
// tables from report_ without reading anything again.
void Tfrm_vozpark::lng_Reload(int language_number) {
    ui::apply_captions(this, kWindow, language_number);
    const auto in = [language_number](const TextId& id) { return ui::program_text(kWindow, Text(id), language_number); };
    tab_karty->setTabText(0, in(fleet::kVehiclesTitle));
    tab_karty->setTabText(1, in(fleet::kDriversTitle));
    tab_karty->setTabText(2, in(fleet::kExceptionsTitle));
    // The legend's order is business, private, commute.
    grf_km->set_legend({in(fleet::kBusinessKmHeading), in(fleet::kPrivateKmHeading), in(fleet::kCommuteKmHeading)});
    fill_tables();
}

// With days 10 March to 5 May selected, dte_od becomes 1 March and dte_do 31 May. With no
// selection on 15 January, both become December of the year before: 1 to 31 December.
bool Tfrm_vozpark::load() {
    // The whole months of the selection; without one, last month.
    const auto selected = selected_period(shell_.selected_days());
    QDate first, last;
    if (selected) {
        first = qdate(selected->first);
        first.setDate(first.year(), first.month(), 1);
        last = qdate(selected->last);
        last.setDate(last.year(), last.month(), 1);
    } else {
        first = last = shell_.desktop().now().date().addMonths(-1);
        first.setDate(first.year(), first.month(), 1);
        last = first;
    }
    dte_od->setDate(first);
    // The first day of the last month, plus one month, minus one day gives that month's last day,
    // e.g. 1 February gives 28 or 29 February.
    dte_do->setDate(last.addMonths(1).addDays(-1));
    // Clears the message of an earlier save or cancel before the new read.
    lbl_stav->clear();
    return read_report();
}

// Reads the overview of dte_od to dte_do over the data folder's card images
// and the main window's card; the window keeps what it showed when that fails.
bool Tfrm_vozpark::read_report() {
    // When load runs before the window is shown, warnings are parented to the main window instead.
    QWidget* owner = isVisible() ? static_cast<QWidget*>(this) : shell_.main_window();
    const auto warn = [&](const QString& message) { shell_.desktop().warning(owner, windowTitle(), message); };
    CalendarDate from = calendar_date(dte_od->date()), to = calendar_date(dte_do->date());
    // Dates entered in reverse order are read as the same period.
    if (to < from) std::swap(from, to);
    const app::Settings& settings = shell_.settings();
    // The desktop's clock as a system_clock time point in milliseconds, given to the store and to
    // the places.
    const auto now = std::chrono::system_clock::time_point(
        std::chrono::milliseconds(shell_.desktop().now().toMSecsSinceEpoch()));
    try {
        const std::string images = app::images_root(shell_.data_folder());
        const std::string current = shell_.current_drive();
        std::vector<std::string> given;
        // The main window's card takes part even when it lies outside the images root; the naming
        // callback below recognises it by this same slash-ended string and names it by the main
        // window's label, or kNoCarId when that label is empty.
        if (!current.empty()) given.push_back(with_trailing_slash(current));
        const std::string current_label = shell_.vehicle_label().toStdString();
        std::vector<fleet::FleetCard> cards = fleet::fleet_cards(images, given, [&](const std::string& folder) {
            if (!given.empty() && folder == given.front())
                return current_label.empty() ? std::string(app::kNoCarId) : current_label;
            return app::card_vehicle_label(folder);
        });
        // Every card folder gets the same trailing-slash form, and cards_ keeps it for
        // open_card_day.
        for (fleet::FleetCard& card : cards) card.folder = with_trailing_slash(card.folder);
        // With no card found, the user is told which images root was searched; cards_, report_ and
        // the tables keep what they held.
        if (cards.empty()) {
            warn(ui::program_text(kWindow, Text(fleet::kNoVehiclesText, images), shell_.active_language()));
            return false;
        }
        const std::string data_folder = shell_.data_folder();
        // Optional because the store is opened inside the job and is still needed after it, for
        // its condition.
        std::optional<store::Store> store;
        fleet::FleetRequest request = fleet::fleet_request(settings, cards, from, to);
        fleet::FleetReport read;
        {
            ui::JobWindow busy(*this, shell_);
            const std::unique_ptr<Progress> progress = shell_.progress(ui::GridDuringProgress::shown);
            // A year of many vehicles' day files takes a while, and while
            // another program holds the database opening it waits: both off
            // the window thread.
            if (!shell_.run_job(*progress, [&](Progress& worker) {
                    store.emplace(store::Store::open(data_folder, now));
                    if (store->condition().content != store::StoreCondition::Content::read) return;
                    journal::ConfiguredPlaces places(settings, *store, false, worker, now);
                    request.places_read_only = !places.asks_service();
                    read = fleet::build_fleet_report(
                        request, store->db(), [&](double lat, double lon) { return places.namer().name(lat, lon); },
                        worker);
                })) {
                // The overview shown before stays, with its own period.
                show_period();
                // Nothing was assigned to cards_ or report_, so the tables still match the period
                // that show_period put back.
                lbl_stav->setText(text("lbl_stav_report_cancelled"));
                return false;
            }
        }
        const store::StoreNoticeTexts notice_texts = ui::store_notice_texts(shell_.active_language());
        // The warning names the database file's full path in the data folder.
        if (store->condition().content != store::StoreCondition::Content::read) {
            const std::string path = (std::filesystem::path(data_folder) / store::kDatabaseFileName).string();
            warn(q(store::unread_content_notice(store->condition(), path, notice_texts)));
            return false;
        }
        QStringList notices;
        for (const std::string& n : store::store_notices(store->condition(), notice_texts)) notices << q(n);
        // A day index that could not be saved is reported in lbl_poznamka, together with the
        // store's notices.
        if (!read.index_not_saved.empty())
            notices << ui::program_text(kWindow, Text(fleet::kIndexNotSavedText, read.index_not_saved),
                                        shell_.active_language());
        lbl_poznamka->setText(notices.join('\n'));
        lbl_poznamka->setVisible(!notices.isEmpty());
        // Cards and report are replaced together and only after every check, so a row of
        // str_vynimky always finds its vehicle in cards_.
        cards_ = std::move(cards);
        report_ = std::move(read);
        shown_ = true;
    } catch (const std::exception& e) {
        // Any error thrown while reading leaves the overview shown before in place.
        warn(shell_.program_text(tripdesk::error_text(e)));
        return false;
    }
    // The controls take the report's own period, so reversed dates are shown in order.
    show_period();
    fill_tables();
    return true;
}

void Tfrm_vozpark::show_period() {
    // Before the first report the controls keep the dates load gave them.
    if (!shown_) return;
    dte_od->setDate(qdate(report_.from));
    dte_do->setDate(qdate(report_.to));
}

// The t-th table goes into the t-th grid, in the order of grids: vehicles, drivers, exceptions.
void Tfrm_vozpark::fill_tables() {
    const int language = shell_.active_language();
    const std::vector<fleet::FleetTable> tables = fleet::fleet_tables(report_);
    QTableWidget* grids[] = {str_vozidla, str_vodici, str_vynimky};
    for (size_t t = 0; t < tables.size(); ++t) {
        const fleet::FleetTable& table = tables[t];
        QTableWidget* grid = grids[t];
        // Refilling str_vynimky would otherwise report a current cell and centre the map on the
        // first exception.
        const QSignalBlocker quiet(grid);  // filling chooses no exception
        grid->clearContents();
        grid->setColumnCount(static_cast<int>(table.headings.size()));
        QStringList headings;
        for (const TextId* heading : table.headings) headings << ui::program_text(kWindow, Text(*heading), language);
        grid->setHorizontalHeaderLabels(headings);
        grid->setRowCount(static_cast<int>(table.rows.size()));
        for (size_t r = 0; r < table.rows.size(); ++r) {
            for (size_t c = 0; c < table.rows[r].size(); ++c) {
                const fleet::FleetCell& cell = table.rows[r][c];
                // Numeric cells are right-aligned; the tooltip carries the full text when the
                // column is cut at kWidestColumn.
                auto* item = new QTableWidgetItem(ui::program_text(kWindow, cell.text, language));
                if (cell.number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                item->setToolTip(item->text());
                grid->setItem(static_cast<int>(r), static_cast<int>(c), item);
            }
        }
        // Measured once per fill: a resize reuses these widths instead of measuring every row
        // again.
        content_widths_[t].clear();
        for (int c = 0; c < grid->columnCount(); ++c) content_widths_[t].push_back(ui::column_content_width(*grid, c));
        fit_columns(grid, content_widths_[t]);
    }
    grf_km->set_vehicles(report_.vehicles);
    // Exports are possible only once a report has been read.
    for (QPushButton* b : {btn_pdf, btn_csv, btn_xlsx}) b->setEnabled(shown_);
}

// Columns as wide as their contents, a long one cut at kWidestColumn; the
// last (the drivers, the vehicles, the exception's description) may also
// take the room the others leave, so that it is cut only where the window
// ends.
void Tfrm_vozpark::fit_columns(QTableWidget* grid, const std::vector<int>& content_widths) const {
    // Taking the smaller count keeps a width list of another size from being indexed past either
    // end.
    const int columns = std::min(grid->columnCount(), static_cast<int>(content_widths.size()));
    int used = 0;
    // E.g. contents 100, 500 and 600 wide in a 900-pixel grid with a 2-pixel frame and a 17-pixel
    // scroll bar: the first two get 100 and 320, so used is 420, room is 900 - 4 - 17 - 420 = 459,
    // and the last column gets min(600, max(320, 459)) = 459.
    for (int c = 0; c + 1 < columns; ++c) {
        const int width = std::min(content_widths[static_cast<size_t>(c)], kWidestColumn);
        grid->setColumnWidth(c, width);
        used += width;
    }
    // With no columns there is no last column to size.
    if (columns == 0) return;
    // Room is kept for a scroll bar.
    const int room = grid->width() - 2 * grid->frameWidth() - grid->verticalScrollBar()->sizeHint().width() - used;
    grid->setColumnWidth(columns - 1,
                         std::min(content_widths[static_cast<size_t>(columns - 1)], std::max(kWidestColumn, room)));
}

// Only resizes of the three grids refit columns; every event still goes on to QWidget, so nothing
// is swallowed.
bool Tfrm_vozpark::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        QTableWidget* grids[] = {str_vozidla, str_vodici, str_vynimky};
        for (size_t t = 0; t < content_widths_.size(); ++t)
            if (watched == grids[t]) fit_columns(grids[t], content_widths_[t]);
    }
    return QWidget::eventFilter(watched, event);
}

// A read that fails keeps the overview shown before.
void Tfrm_vozpark::btn_obdobieClick() {
    lbl_stav->clear();
    read_report();
}

void Tfrm_vozpark::str_vynimkyChosen(int row) {
    // Rows out of range are ignored, as are exceptions without a position.
    if (row < 0 || row >= static_cast<int>(report_.exceptions.size())) return;
    const fleet::FleetException& e = report_.exceptions[static_cast<size_t>(row)];
    if (e.position) shell_.centre_map(e.position->lat, e.position->lon);
}

// The first card whose label is the exception's vehicle opens at the exception's date; with none,
// nothing happens.
void Tfrm_vozpark::str_vynimkyDblClick(int row) {
    if (row < 0 || row >= static_cast<int>(report_.exceptions.size())) return;
    const fleet::FleetException& e = report_.exceptions[static_cast<size_t>(row)];
    for (const fleet::FleetCard& card : cards_) {
        if (card.label != e.vehicle) continue;
        shell_.open_card_day(card.folder, e.date);
        return;
    }
}

// A plain function pointer, so each export's writer is a capture-less lambda that gets the window
// as an argument.
void Tfrm_vozpark::save(const char* extension, const char* filter_id,
                        void (*write)(const Tfrm_vozpark&, const std::string&)) {
    if (!shown_) return;
    try {
        // A reference, so remember_dialog_folder updates the stored setting itself.
        std::string& last_folder = shell_.settings().dialogs.FleetOutputFolder;
        const std::string folder = fleet::fleet_output_folder(shell_.settings());
        const QString chosen = shell_.desktop().save_file(
            this, {.folder = ui::dialog_start_folder(last_folder, q(folder)),
                   .proposed_name = q(fleet::report_name(report_.from, report_.to) + extension),
                   .filter = text(filter_id),
                   .default_suffix = QString::fromLatin1(extension + 1)});
        if (chosen.isEmpty()) return;
        ui::remember_dialog_folder(last_folder, chosen);
        // A typed name without the extension (in any letter case) gets it.
        std::string path = chosen.toStdString();
        // E.g. a typed "overview" is written as "overview.pdf".
        if (!has_extension(path, upper_ascii(extension))) path += extension;
        ui::JobWindow busy(*this, shell_);
        NoProgress shown;
        // Runs on the shell's job runner without a progress panel; false means the job was
        // cancelled and no success is reported.
        if (!shell_.run_job(shown, [&](Progress&) { write(*this, path); })) {
            lbl_stav->setText(text("lbl_stav_save_cancelled"));
            return;
        }
        lbl_stav->setText(ui::window_text(kWindow, "lbl_stav_saved", shell_.active_language(), {q(path)}));
    } catch (const std::exception& e) {
        // The status line keeps its earlier text when the write fails.
        shell_.desktop().warning(this, windowTitle(), shell_.program_text(tripdesk::error_text(e)));
    }
}

void Tfrm_vozpark::btn_pdfClick() {
    save(".pdf", "dlg_pdf", [](const Tfrm_vozpark& w, const std::string& path) { fleet::write_fleet_pdf(path, w.report_); });
}

void Tfrm_vozpark::btn_csvClick() {
    save(".csv", "dlg_csv", [](const Tfrm_vozpark& w, const std::string& path) {
        // Only the CSV writer also takes the frm_main CisloDel setting.
        fleet::write_fleet_csv(path, w.report_, w.shell_.settings().frm_main.CisloDel);
    });
}

void Tfrm_vozpark::btn_xlsxClick() {
    save(".xlsx", "dlg_xlsx",
         [](const Tfrm_vozpark& w, const std::string& path) { fleet::write_fleet_xlsx(path, w.report_); });
}

void Tfrm_vozpark::btn_zatvorClick() { close(); }

namespace tripdesk::ui {

void men_vozparkClick(tripdesk::ui::Shell& shell) {
    Tfrm_vozpark* window = form<Tfrm_vozpark>(shell);
    // A failed load has already warned over the main window, so the window is not shown.
    if (!window || !window->load()) return;
    // Smaller screens get the window at the room they have.
    if (const QScreen* screen = shell.main_window()->screen()) {
        const QRect room = screen->availableGeometry();
        // E.g. 1280 x 720 available keeps 1120 x 660; 1024 x 600 gives 1004 x 560.
        window->resize(std::min(kWidth, room.width() - 20), std::min(kHeight, room.height() - 40));
    }
    shell.UkazOknoCenter(window);
}

}  // namespace tripdesk::ui
