#pragma once
// Whether a grid column shows its heading and every cell whole, measured
// apart from the code under test: the text's advance in the font the grid
// draws with, plus the style's text margin on both sides.
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

namespace tripdesk::testing {

inline bool column_shows_its_texts_whole(const QTableView& grid, int column) {
    const int margins = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1);
    const int width = grid.columnWidth(column);
    const QAbstractItemModel& model = *grid.model();
    const QString heading = model.headerData(column, Qt::Horizontal).toString();
    if (QFontMetrics(grid.horizontalHeader()->font()).horizontalAdvance(heading) + margins > width) return false;
    const QFontMetrics cells(grid.font());
    for (int row = 0; row < model.rowCount(); ++row) {
        if (cells.horizontalAdvance(model.index(row, column).data().toString()) + margins > width) return false;
    }
    return true;
}

}  // namespace tripdesk::testing
