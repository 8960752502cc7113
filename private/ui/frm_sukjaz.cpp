// Logic headers before Qt ones: Qt defines "slots" as a macro.
#include "common/file_system.h"
#include "private/private_logbook.h"
#include "private/private_overview.h"
#include "track/path_lookup.h"

#include "ui/captions.h"
#include "ui/shell.h"
#include "ui/desktop.h"
#include "ui/grid_columns.h"
#include "ui/save_dialog_folder.h"
#include "ui/named_widget.h"
#include "private/ui/frm_sukjaz.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace tripdesk::private_trips;

namespace {

// Converts UTF-8 text from the logic functions into a QString.
QString q(const std::string& text) { return QString::fromStdString(text); }

// The designed column widths, widened where this system's font needs more.
const std::vector<int> kColumnWidths = {60, 55, 60, 77, 70};

// The grid column "Druh jazdy:" (private or business).
constexpr int kKindColumn = 3;

}  // namespace

// Builds the widgets and layout, wires the buttons, checkboxes and shell signals, and fills the
// filters from the settings. Visible texts come from the captions, not from this code.
Tfrm_sukjaz::Tfrm_sukjaz(tripdesk::ui::Shell& shell) : QWidget(nullptr, Qt::Window), shell_(shell) {
    resize(400, 460);

    lbl_subor = tripdesk::ui::named<QLabel>("lbl_subor", this);
    str_grid = new QTableWidget(this);
    str_grid->setObjectName("str_grid");
    str_grid->setColumnCount(5);
    str_grid->verticalHeader()->hide();
    str_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    str_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A double click on any cell copies the whole list, whichever cell it hit.
    connect(str_grid, &QTableWidget::cellDoubleClicked, this, [this] { str_gridDblClick(); });

    auto* totals = new QGridLayout;
    lbl_obdobie = tripdesk::ui::named<QLabel>("lbl_obdobie", this);
    lbl_celkom = tripdesk::ui::named<QLabel>("lbl_celkom", this);
    lbl_sukrom = tripdesk::ui::named<QLabel>("lbl_sukrom", this);
    totals->addWidget(tripdesk::ui::named<QLabel>("lbl_obdobiecap", this), 0, 0);
    totals->addWidget(lbl_obdobie, 0, 1);
    totals->addWidget(tripdesk::ui::named<QLabel>("lbl_celkomcap", this), 1, 0);
    totals->addWidget(lbl_celkom, 1, 1);
    totals->addWidget(tripdesk::ui::named<QLabel>("lbl_sukromcap", this), 2, 0);
    totals->addWidget(lbl_sukrom, 2, 1);

    chk_opt1 = new QCheckBox(this);
    chk_opt1->setObjectName("chk_opt1");
    chk_opt2 = new QCheckBox(this);
    chk_opt2->setObjectName("chk_opt2");
    connect(chk_opt1, &QCheckBox::clicked, this, [this] { chk_opt1Click(); });
    connect(chk_opt2, &QCheckBox::clicked, this, [this] { chk_opt2Click(); });
    // The file line is built in the language of the moment: shown again on a switch.
    connect(&shell_, &tripdesk::ui::Shell::language_changed, this, [this] {
        // Rereads the file and rebuilds the window only while it is shown; a hidden window catches
        // up in showEvent.
        if (isVisible()) FormShow();
    });

    btn_export = new QPushButton(this);
    btn_export->setObjectName("btn_export");
    btn_zatvor = new QPushButton(this);
    btn_zatvor->setObjectName("btn_zatvor");
    connect(btn_export, &QPushButton::clicked, this, [this] { btn_exportClick(); });
    connect(btn_zatvor, &QPushButton::clicked, this, [this] { btn_zatvorClick(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btn_export);
    buttons->addStretch();
    buttons->addWidget(btn_zatvor);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbl_subor);
    layout->addWidget(str_grid, 1);
    layout->addLayout(totals);
    layout->addWidget(chk_opt1);
    layout->addWidget(chk_opt2);
    layout->addLayout(buttons);

    // The filters live in the settings: fill them when the file was read.
    connect(&shell_, &tripdesk::ui::Shell::settings_loaded, this, [this] {
        chk_opt1->setChecked(shell_.settings().frm_sukjaz.SukrOnly);
        chk_opt2->setChecked(shell_.settings().frm_sukjaz.Nenulove);
    });
    // Read once here as well, for settings loaded before this connection was made.
    chk_opt1->setChecked(shell_.settings().frm_sukjaz.SukrOnly);
    chk_opt2->setChecked(shell_.settings().frm_sukjaz.Nenulove);
    tripdesk::ui::apply_first_captions(this, "Tfrm_sukjaz");
    // The columns are fitted to the headings the captions gave them.
    reset_grid();
}

// Every show reads the file afresh, so a changed drive or file is picked up.
void Tfrm_sukjaz::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

// Leaves one empty row as the grid's empty state and refits the columns to the current headings.
void Tfrm_sukjaz::reset_grid() {
    str_grid->clearContents();
    str_grid->setRowCount(1);
    tripdesk::ui::fit_grid_columns(*str_grid, kColumnWidths);
}

void Tfrm_sukjaz::FormShow() {
    // Clears the previous state first, so every early return below leaves an empty grid, zero
    // totals and loaded_ false.
    entries_.clear();
    loaded_ = false;
    const OverviewLabels empty;
    lbl_obdobie->setText(q(empty.period));
    lbl_celkom->setText(q(empty.total));
    lbl_sukrom->setText(q(empty.private_total));
    reset_grid();

    const std::string folder = shell_.current_drive();
    // The file name is matched without regard to case. No current drive means no path, which leads
    // to the missing-file text.
    const auto path = folder.empty() ? std::nullopt : tripdesk::track::find_ignoring_case(folder, kEepromFileName);
    if (!path || !tripdesk::is_file(*path)) {
        lbl_subor->setText(shell_.text("Tfrm_sukjaz", "lbl_subor_missing").arg(q(folder)));
        // Without a file there is nothing to export.
        btn_export->setEnabled(false);
        return;
    }
    btn_export->setEnabled(true);
    try {
        const EepromImage image = read_eeprom(*path);
        lbl_subor->setText(shell_.text("Tfrm_sukjaz", "lbl_subor_loaded").arg(image.size_bytes));
        entries_ = image.entries;
    } catch (const std::exception& e) {
        // After a read error the window keeps its empty state: loaded_ stays false, so the filters
        // cannot fill the grid.
        shell_.desktop().critical(this, QString(), QString::fromUtf8(e.what()));
        return;
    }
    const OverviewLabels labels = overview_labels(entries_);
    lbl_obdobie->setText(q(labels.period));
    lbl_celkom->setText(q(labels.total));
    lbl_sukrom->setText(q(labels.private_total));
    // Set only after a successful read; fill_grid relies on it.
    loaded_ = true;
    fill_grid();
}

void Tfrm_sukjaz::fill_grid() {
    // Before a successful read there is nothing to filter, and the grid keeps what FormShow left
    // in it.
    if (!loaded_) return;
    reset_grid();
    // The braces fill Filters in member order: private_only, then non_zero_only.
    const auto shown = visible_entries(entries_, {chk_opt1->isChecked(), chk_opt2->isChecked()});
    // When the filters hide everything, the single empty row from reset_grid stays.
    if (shown.empty()) return;
    str_grid->setRowCount(static_cast<int>(shown.size()));
    for (int r = 0; r < static_cast<int>(shown.size()); ++r) {
        const auto& entry = shown[static_cast<size_t>(r)];
        const auto cells = entry_cells(entry);
        for (int c = 0; c < 5; ++c) {
            // The trip's kind is the program's word for it, in the program's language.
            const QString text =
                c == kKindColumn ? tripdesk::ui::program_text("Tfrm_sukjaz", kind_id(entry), shell_.active_language())
                                 : q(cells[static_cast<size_t>(c)]);
            // The grid takes ownership of each new item.
            str_grid->setItem(r, c, new QTableWidgetItem(text));
        }
    }
    tripdesk::ui::fit_grid_columns(*str_grid, kColumnWidths);
}

void Tfrm_sukjaz::chk_opt1Click() {
    // The choice goes straight into the settings. The grid is then rebuilt from entries_ without
    // rereading the file.
    shell_.settings().frm_sukjaz.SukrOnly = chk_opt1->isChecked();
    fill_grid();
}

void Tfrm_sukjaz::chk_opt2Click() {
    // Works the same way as chk_opt1Click, for the zero-length filter.
    shell_.settings().frm_sukjaz.Nenulove = chk_opt2->isChecked();
    fill_grid();
}

void Tfrm_sukjaz::str_gridDblClick() {
    // Copies every entry read, not only the rows the grid shows.
    QGuiApplication::clipboard()->setText(q(clipboard_text(entries_)));
    shell_.desktop().information(this, QString(), shell_.text("Tfrm_sukjaz", "msg_copied"));
}

void Tfrm_sukjaz::btn_exportClick() {
    // The vehicle label both names the proposed file and heads the logbook text.
    const std::string label = shell_.vehicle_label().toStdString();
    const QString chosen =
        shell_.desktop().save_file(this, {.folder = tripdesk::ui::save_dialog_folder(shell_.settings().frm_setexp.OutputDirKJ),
                                          .proposed_name = q(proposed_private_file_name(label)),
                                          .filter = shell_.text("Tfrm_sukjaz", "dlg_filter")});
    // An empty name from the dialog ends the export here without writing.
    if (chosen.isEmpty()) return;
    try {
        // The full list is passed. private_logbook_text picks out the private trips itself and
        // uses the others only as end points.
        export_private_trips(chosen.toStdString(), label, entries_);
    } catch (const std::exception& e) {
        // Write failures are shown in a message rather than thrown further, and the window stays
        // open.
        shell_.desktop().critical(this, QString(), QString::fromUtf8(e.what()));
    }
}

void Tfrm_sukjaz::btn_zatvorClick() { close(); }
