/*
 * Widens grid columns so their heading and cell texts are not cut. For one column it takes the
 * header's size hint and the largest delegate size hint over all non-empty cells, adding a pixel
 * when grid lines are drawn. The wanted width applies unless that content width is larger.
 */
#include "app/ui/grid_columns.h"

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QStyleOptionViewItem>
#include <QTableWidget>

#include <algorithm>

namespace tripdesk::ui {

int column_content_width(const QTableWidget& grid, int column) {
    // A hidden header contributes nothing, so the measure starts at 0.
    int width = grid.horizontalHeader()->isHidden() ? 0 : grid.horizontalHeader()->sectionSizeHint(column);
    QStyleOptionViewItem option;
    option.initFrom(&grid);
    option.font = grid.font();
    option.features = QStyleOptionViewItem::HasDisplay;
    const QAbstractItemModel* model = grid.model();
    // The grid line between columns takes a pixel of the column's width.
    const int grid_line = grid.showGrid() ? 1 : 0;
    for (int row = 0; row < grid.rowCount(); ++row) {
        const QModelIndex index = model->index(row, column);
        if (index.data(Qt::DisplayRole).toString().isEmpty()) continue;
        width = std::max(width, grid.itemDelegateForIndex(index)->sizeHint(option, index).width() + grid_line);
    }
    return width;
}

void fit_grid_columns(QTableWidget& grid, const std::vector<int>& wanted) {
    // Only the first min(columnCount, wanted.size()) columns are set. For example, wanted {80,
    // 120} with content widths 95 and 60 gives widths 95 and 120.
    const int columns = std::min(grid.columnCount(), static_cast<int>(wanted.size()));
    for (int c = 0; c < columns; ++c)
        grid.setColumnWidth(c, std::max(wanted[static_cast<size_t>(c)], column_content_width(grid, c)));
}

}  // namespace tripdesk::ui
