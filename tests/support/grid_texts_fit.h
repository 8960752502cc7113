#pragma once
// Whether a grid column shows its heading and every cell whole, measured
// apart from the code under test: the text's advance in the font the grid
// draws with, plus the style's text margin on both sides.
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>

namespace tripdesk::testing {

inline bool column_shows_its_texts_whole(const QTableWidget& grid, int column) {
    const int margins = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1);
    const int width = grid.columnWidth(column);
    if (const QTableWidgetItem* heading = grid.horizontalHeaderItem(column)) {
        const QFontMetrics header(grid.horizontalHeader()->font());
        if (header.horizontalAdvance(heading->text()) + margins > width) return false;
    }
    const QFontMetrics cells(grid.font());
    for (int row = 0; row < grid.rowCount(); ++row) {
        const QTableWidgetItem* item = grid.item(row, column);
        if (item && cells.horizontalAdvance(item->text()) + margins > width) return false;
    }
    return true;
}

}  // namespace tripdesk::testing
