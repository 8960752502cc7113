// The trip grid's selection: the selected distance and count line
// (UkazPrejdVybrane), a click (str_gridClick: status texts and the speed
// chart), a double click (the day's note), select all and select none.
#include "app/ui/speed_chart_view.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QTableWidget>

#include "app/ui/card_view.h"
#include "ui/desktop.h"
#include "app/ui/frm_main.h"
#include "app/ui/frm_pozn.h"

namespace tripdesk::ui {

namespace {

// A cell without an item reads as an empty string, so callers treat absent and empty cells alike.
std::string cell(const QTableWidget* grid, int row, int col) {
    const QTableWidgetItem* item = grid->item(row, col);
    return item ? item->text().toStdString() : std::string();
}

}  // namespace

// Copies each row's first six columns in order into the rows the distance text is computed from:
// date, file, note, distance, maximum speed, warning.
std::vector<app::GridRow> grid_rows(const Tfrm_main& main) {
    const QTableWidget* grid = main.str_grid;
    std::vector<app::GridRow> rows(static_cast<size_t>(grid->rowCount()));
    for (int r = 0; r < grid->rowCount(); ++r) {
        app::GridRow& row = rows[static_cast<size_t>(r)];
        row.date = cell(grid, r, 0);
        row.file = cell(grid, r, 1);
        row.note = cell(grid, r, 2);
        row.distance = cell(grid, r, 3);
        row.max_speed = cell(grid, r, 4);
        row.warning = cell(grid, r, 5);
    }
    return rows;
}

// Counts only rows whose file column is non-empty; rows without a file name are not listed days.
int listed_rows(const Tfrm_main& main) {
    int listed = 0;
    for (int r = 0; r < main.str_grid->rowCount(); ++r) listed += cell(main.str_grid, r, 1).empty() ? 0 : 1;
    return listed;
}

// Several ranges merge into one span from the topmost top to the lowest bottom, gaps included:
// ranges 2–3 and 6–7 give 2–7. With no selection the current row stands alone, and a current row
// of -1 becomes row 0.
app::RowSelection grid_selection(const Tfrm_main& main) {
    const auto ranges = main.str_grid->selectedRanges();
    if (ranges.isEmpty()) {
        const int current = std::max(0, main.str_grid->currentRow());
        return {current, current};
    }
    app::RowSelection s{ranges.front().topRow(), ranges.front().bottomRow()};
    for (const auto& range : ranges) {
        s.top = std::min(s.top, range.topRow());
        s.bottom = std::max(s.bottom, range.bottomRow());
    }
    return s;
}

// Clamps top into 0..last and bottom into top..last, so (-3, 99) on a 10-row grid selects 0..9; an
// empty grid is only cleared. The current index moves without selecting, so only the range
// selects.
void select_rows(Tfrm_main& main, int top, int bottom) {
    QTableWidget* grid = main.str_grid;
    const int last = grid->rowCount() - 1;
    top = std::clamp(top, 0, std::max(0, last));
    bottom = std::clamp(bottom, top, std::max(0, last));
    grid->clearSelection();
    if (last < 0) return;
    grid->selectionModel()->setCurrentIndex(grid->model()->index(top, 0), QItemSelectionModel::NoUpdate);
    grid->setRangeSelected(QTableWidgetSelectionRange(top, 0, bottom, grid->columnCount() - 1), true);
}

void UkazPrejdVybrane(Tfrm_main& main) {
    const auto rows = grid_rows(main);
    const int listed = listed_rows(main);
    const app::RowSelection selection = grid_selection(main);
    main.lbl_prejd1->setText(QString::fromStdString(app::selected_distance_text(rows, selection)));
    main.lbl_pocjaz->setText(QString::fromStdString(
        app::count_line(app::scan_texts(main.strings()), listed, selection.count())));
}

void str_gridClick(Tfrm_main& main) {
    // Only the selection's top row counts, and a row without a file name does nothing.
    const std::string file = cell(main.str_grid, grid_selection(main).top, 1);
    if (file.empty()) return;
    const QString path = QString::fromStdString(main.current_drive() + file);
    main.show_status([&main, path] { return main.string(app::bar01) + QString(" \"%1\" ...").arg(path); });
    UkazPrejdVybrane(main);
    try {
        draw_speed_chart(main, path.toStdString());
    } catch (const std::exception& e) {
        // An unreadable day file leaves the previous chart and says why.
        main.desktop().warning(&main, main.windowTitle(), QString::fromStdString(e.what()));
        return;
    }
    // Reached only once the chart is drawn: the same status text, now with bar02 appended.
    main.show_status([&main, path] {
        return main.string(app::bar01) + QString(" \"%1\" ... ").arg(path) + main.string(app::bar02);
    });
}

void str_gridDblClick(Tfrm_main& main) {
    // With no date in the first row the grid holds no day, so no note window opens.
    if (cell(main.str_grid, 0, 0).empty()) return;
    // The note window belongs to the day of the selection's top row.
    if (Tfrm_pozn* note = main.form<Tfrm_pozn>()) main.UkazOknoCenter(note);
}

void men_selallClick(Tfrm_main& main) {
    // On an empty grid the bottom is -1, and select_rows then only clears the selection.
    select_rows(main, 0, main.str_grid->rowCount() - 1);
    UkazPrejdVybrane(main);
}

void men_selnonClick(Tfrm_main& main) {
    // Keeps only the selection's top row selected and updates the distance and count texts.
    const int top = grid_selection(main).top;
    select_rows(main, top, top);
    UkazPrejdVybrane(main);
}

}  // namespace tripdesk::ui
