// Logic headers before Qt ones: Qt defines "slots" as a macro.
#include "analysis/place_search.h"
#include "analysis/record_save.h"
#include "common/io_error.h"
#include "track/path_lookup.h"

#include "analysis/ui/frm_nmea.h"
#include "analysis/ui/record_table_model.h"
#include "ui/captions.h"
#include "ui/shell.h"
#include "ui/desktop.h"
#include "ui/grid_columns.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace analysis = tripdesk::analysis;

namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// Builds the window's widgets and layout. The grid stays empty until FormShow loads a file, which
// happens on each showEvent.
Tfrm_nmea::Tfrm_nmea(tripdesk::ui::Shell& shell) : QWidget(nullptr, Qt::Window), shell_(shell) {
    resize(960, 600);

    model_ = new RecordTableModel(this);
    // The model reads analysis_ through this pointer. FormShow therefore replaces analysis_ in
    // place and calls set_analysis again so the grid reloads.
    model_->set_analysis(&analysis_);
    str_grid = new QTableView(this);
    str_grid->setObjectName("str_grid");
    str_grid->setModel(model_);
    str_grid->verticalHeader()->hide();
    str_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Rows are selected whole and only in contiguous runs, and no cell can be edited: the grid is
    // a read-only view of the records.
    str_grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    str_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* figures = new QGridLayout;
    const char* names[6] = {"lbl_nazov", "lbl_podoz", "lbl_vypsg", "lbl_hodsg", "lbl_rychl", "lbl_newjz"};
    QLabel** labels[6] = {&lbl_nazov, &lbl_podoz, &lbl_vypsg, &lbl_hodsg, &lbl_rychl, &lbl_newjz};
    // The figures fill three rows and two pairs of columns. Figure i sits in row i % 3, its
    // caption in column (i / 3) * 2 and its value one column to the right, so figure 4 takes row
    // 1, columns 2 and 3.
    for (int i = 0; i < 6; ++i) {
        *labels[i] = new QLabel(this);
        (*labels[i])->setObjectName(names[i]);
        auto* caption = new QLabel(this);
        // Each caption label is named after its value label plus "cap", which is the name
        // apply_first_captions finds it by.
        caption->setObjectName(QString::fromLatin1(names[i]) + "cap");
        figures->addWidget(caption, i % 3, (i / 3) * 2);
        figures->addWidget(*labels[i], i % 3, (i / 3) * 2 + 1);
    }

    btn_save = new QPushButton(this);
    btn_save->setObjectName("btn_save");
    btn_save1 = new QPushButton(QString::fromUtf8("TXT"), this);
    btn_save1->setObjectName("btn_save1");
    btn_zatvor = new QPushButton(this);
    btn_zatvor->setObjectName("btn_zatvor");
    img_hladaj = new QToolButton(this);
    img_hladaj->setObjectName("img_hladaj");
    img_hladaj->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    img_hladaj->setAutoRaise(true);
    pnl_mesto = new QLabel(this);
    pnl_mesto->setObjectName("pnl_mesto");
    pnl_mesto->setFrameShape(QFrame::Panel);
    pnl_mesto->setFrameShadow(QFrame::Sunken);
    pnl_mesto->setMinimumWidth(220);
    // Both save buttons share one handler, which tells them apart by the button passed in.
    connect(btn_save, &QPushButton::clicked, this, [this] { btn_saveClick(btn_save); });
    connect(btn_save1, &QPushButton::clicked, this, [this] { btn_saveClick(btn_save1); });
    connect(btn_zatvor, &QPushButton::clicked, this, [this] { btn_zatvorClick(); });
    connect(img_hladaj, &QToolButton::clicked, this, [this] { img_hladajClick(); });
    // A language change only re-renders the figures; the grid cells are numbers that do not depend
    // on the language.
    connect(&shell_, &tripdesk::ui::Shell::language_changed, this, [this] { show_figures(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(img_hladaj);
    buttons->addWidget(pnl_mesto);
    buttons->addStretch();
    buttons->addWidget(btn_save);
    buttons->addWidget(btn_save1);
    buttons->addWidget(btn_zatvor);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(str_grid, 1);
    layout->addLayout(figures);
    layout->addLayout(buttons);
    tripdesk::ui::apply_first_captions(this, "Tfrm_nmea");
}

void Tfrm_nmea::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Every showing reloads the file of the first selected row.
    FormShow();
}

void Tfrm_nmea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Widths are spread again for the new grid width, using needed_widths_ as measured in
    // FormShow.
    set_column_widths();
}

void Tfrm_nmea::set_column_widths() {
    const auto widths = analysis::column_widths(str_grid->width());
    tripdesk::ui::fit_grid_columns(*str_grid, {widths.begin(), widths.end()}, needed_widths_);
}

void Tfrm_nmea::FormShow() {
    const auto rows = shell_.selected_days();
    const std::string name = rows.empty() ? std::string() : rows.front().day.file;
    // The analysis is reset first, so an empty selection or a failed read leaves file_found false
    // and the labels show "[none]".
    analysis_ = analysis::RecordAnalysis{};
    analysis_.file_name = name;
    try {
        if (!name.empty()) {
            const auto& s = shell_.settings().frm_main;
            analysis_ = analysis::analyze_day_file_records(
                tripdesk::track::resolve_ignoring_case(shell_.current_drive(), name), name,
                {s.Koeficient, s.Force20byte});
        }
    } catch (const std::exception& e) {
        // A failure leaves an empty analysis instead of the previous file's, and the error appears
        // in a message box.
        analysis_ = analysis::RecordAnalysis{};
        shell_.desktop().critical(this, QString(), QString::fromUtf8(e.what()));
    }
    model_->set_analysis(&analysis_);
    // Measured once per file, from the records' texts (not cell by cell
    // through the model): a resize only changes the wanted widths.
    tripdesk::ui::ColumnWidthMeter meter(*str_grid);
    for (size_t i = 0; i < analysis_.records.size(); ++i) {
        // The cells come from row_cells, the same text the model shows, so the measured widths fit
        // what is drawn.
        const auto cells = analysis::row_cells(analysis_.records[i], static_cast<int>(i));
        for (int c = 0; c < analysis::kColumnCount; ++c) meter.measure(c, q(cells[static_cast<size_t>(c)]));
    }
    needed_widths_ = meter.widths();
    set_column_widths();
    show_figures();
}

void Tfrm_nmea::show_figures() {
    const auto texts = analysis::figure_captions(analysis_);
    QLabel* labels[6] = {lbl_nazov, lbl_podoz, lbl_vypsg, lbl_hodsg, lbl_rychl, lbl_newjz};
    // The labels and figure_captions share one order: name, suspicious, outages, signal, speed,
    // splits.
    for (int i = 0; i < 6; ++i) labels[i]->setText(shown(texts[static_cast<size_t>(i)]));
}

QString Tfrm_nmea::shown(const tripdesk::Text& text) const {
    return tripdesk::ui::program_text("Tfrm_nmea", text, shell_.active_language());
}

void Tfrm_nmea::btn_saveClick(QPushButton* sender) {
    const auto& s = shell_.settings();
    const QString chosen = shell_.desktop().save_file(
        this, {.folder = q(s.frm_setexp.OutputDirHTML),
               .proposed_name = q(analysis::proposed_save_name(shell_.vehicle_label().toStdString(), analysis_.file_name)),
               .filter = shell_.text("Tfrm_nmea", "dlg_filter")});
    // An empty choice means the dialog was cancelled, and nothing is written.
    if (chosen.isEmpty()) return;
    try {
        // btn_save1 writes the text list with the number separator; the other button writes the
        // semicolon list with the date separator. Errors are shown in a box, not rethrown.
        if (sender == btn_save1)
            analysis::save_txt(chosen.toStdString(), analysis_, s.frm_main.CisloDel);
        else
            analysis::save_csv(chosen.toStdString(), analysis_, s.frm_main.DatumDel);
    } catch (const std::exception& e) {
        shell_.desktop().critical(this, QString(), QString::fromUtf8(e.what()));
    }
}

void Tfrm_nmea::img_hladajClick() {
    // Without records there is no position to search from.
    if (analysis_.records.empty()) {
        pnl_mesto->setText(shown(analysis::kNoTracklogText));
        return;
    }
    pnl_mesto->setText(shown(analysis::kSearchingText));
    // The search runs on this thread and blocks event processing until it ends, so repaint draws
    // the searching text at once.
    pnl_mesto->repaint();
    // With no current cell, row() is -1 and the first record is used.
    const int row = std::max(str_grid->currentIndex().row(), 0);
    try {
        pnl_mesto->setText(q(analysis::nearest_place_name(shell_.settings().frm_setexp.OutputDirKJ,
                                                           analysis_.records[static_cast<size_t>(row)])));
    } catch (const std::exception& e) {
        // The search has ended: its status goes, the box says why in the user's language.
        pnl_mesto->clear();
        shell_.desktop().critical(this, QString(), shown(tripdesk::error_text(e)));
    }
}

void Tfrm_nmea::btn_zatvorClick() { close(); }
