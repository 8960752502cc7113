/*
 * Selects one row of the trip grid as a click would, and shows one warning that lists the files an
 * operation could not handle.
 */
#include "app/ui/card_file_reports.h"

#include <QItemSelectionModel>
#include <QTableWidget>

#include "app/ui/card_view.h"
#include "ui/desktop.h"
#include "app/ui/frm_main.h"

namespace tripdesk::ui {

namespace {

// Only this many failures are listed by name; 23 failures list 20 and end with "... (+3)".
constexpr size_t kListedFiles = 20;

}  // namespace

void select_grid_row(Tfrm_main& main, int row) {
    QTableWidget* grid = main.str_grid;
    if (grid->rowCount() == 0) return;
    // An out-of-range row lands on the nearest end: row 50 in a 10-row grid selects row 9.
    row = std::clamp(row, 0, grid->rowCount() - 1);
    grid->clearSelection();
    grid->setRangeSelected(QTableWidgetSelectionRange(row, 0, row, grid->columnCount() - 1), true);
    // NoUpdate moves the current cell to the row without disturbing the selection just set.
    grid->selectionModel()->setCurrentIndex(grid->model()->index(row, 0), QItemSelectionModel::NoUpdate);
    str_gridClick(main);
}

void show_failed_files(Tfrm_main& main, const QString& heading, const std::vector<tripdesk::app::FailedFile>& failed) {
    QString text = heading;
    for (size_t i = 0; i < failed.size() && i < kListedFiles; ++i) {
        text += "\n" + QString::fromStdString(failed[i].path) + ": " + QString::fromStdString(failed[i].message);
    }
    if (failed.size() > kListedFiles) text += QString("\n... (+%1)").arg(failed.size() - kListedFiles);
    main.desktop().warning(&main, main.windowTitle(), text);
}

}  // namespace tripdesk::ui
