/*
 * Measures how wide grid columns must be so that headings and cell texts show whole, and widens
 * the widths a window asks for to at least those. ColumnWidthMeter takes the delegate's padding
 * from one sample cell and then only adds text advances, caching them by digit-normalised form.
 * column_content_width asks the delegate about every cell. Either result feeds fit_grid_columns,
 * which keeps the larger of the wanted and the needed width per column.
 */
#include "ui/grid_columns.h"

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <algorithm>

namespace tripdesk::ui {

namespace {

// What the delegate adds to a text's advance in a cell, found on the grid's
// first cell with a text (none: the style's text margins), plus the grid
// line between columns, which takes a pixel of the column's width.
int around_cell_text(const QTableView& grid, const QFontMetrics& metrics) {
    const int grid_line = grid.showGrid() ? 1 : 0;
    const QAbstractItemModel* model = grid.model();
    QStyleOptionViewItem option;
    option.initFrom(&grid);
    option.font = grid.font();
    option.features = QStyleOptionViewItem::HasDisplay;
    // At most 16 rows are searched; the first non-empty text found is the only sample used.
    for (int row = 0; model && row < std::min(model->rowCount(), 16); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            const QString text = index.data(Qt::DisplayRole).toString();
            if (text.isEmpty()) continue;
            const int cell = grid.itemDelegateForIndex(index)->sizeHint(option, index).width();
            // Example: the delegate's hint is 58 px for a text advancing 50 px; with the grid
            // shown this gives 58 − 50 + 1 = 9.
            return cell - metrics.horizontalAdvance(text) + grid_line;
        }
    }
    // Without any sample text: with a focus-frame margin of 2, this gives 2 × 3 = 6, plus 1 for
    // the grid line.
    return 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1) + grid_line;
}

bool digits_equally_wide(const QFontMetrics& metrics) {
    const int zero = metrics.horizontalAdvance(QLatin1Char('0'));
    for (char digit = '1'; digit <= '9'; ++digit)
        if (metrics.horizontalAdvance(QLatin1Char(digit)) != zero) return false;
    return true;
}

}  // namespace

// metrics_ is declared before around_text_ and digits_equally_wide_, so it is built first and can
// serve both of their initialisers.
ColumnWidthMeter::ColumnWidthMeter(const QTableView& grid)
    : metrics_(grid.font()),
      around_text_(around_cell_text(grid, metrics_)),
      digits_equally_wide_(digits_equally_wide(metrics_)) {
    const int columns = grid.model() ? grid.model()->columnCount() : 0;
    const QHeaderView& header = *grid.horizontalHeader();
    // Each column starts at its heading's size hint, or at 0 when the header is hidden, so
    // measured texts can only widen it.
    for (int c = 0; c < columns; ++c) widths_.push_back(header.isHidden() ? 0 : header.sectionSizeHint(c));
}

void ColumnWidthMeter::measure(int column, const QString& text) {
    if (text.isEmpty() || column < 0 || column >= static_cast<int>(widths_.size())) return;
    QString form = text;
    // Example: "12:05:31" and "08:00:00" both become "00:00:00", which shares one cached advance.
    // Without equal digit widths each text is its own form.
    if (digits_equally_wide_)
        for (QChar& c : form)
            if (c.isDigit()) c = QLatin1Char('0');
    auto known = advances_.constFind(form);
    if (known == advances_.constEnd()) known = advances_.insert(form, metrics_.horizontalAdvance(form));
    int& width = widths_[static_cast<size_t>(column)];
    // Widths only grow, so the order in which texts are measured does not matter.
    width = std::max(width, *known + around_text_);
}

void fit_grid_columns(QTableView& grid, const std::vector<int>& wanted, const std::vector<int>& needs) {
    for (size_t c = 0; c < wanted.size(); ++c)
        grid.setColumnWidth(static_cast<int>(c), c < needs.size() ? std::max(wanted[c], needs[c]) : wanted[c]);
}

int column_content_width(const QTableView& grid, int column) {
    int width = grid.horizontalHeader()->isHidden() ? 0 : grid.horizontalHeader()->sectionSizeHint(column);
    QStyleOptionViewItem option;
    option.initFrom(&grid);
    option.font = grid.font();
    option.features = QStyleOptionViewItem::HasDisplay;
    const QAbstractItemModel* model = grid.model();
    if (!model) return width;
    // The grid line between columns takes a pixel of the column's width.
    const int grid_line = grid.showGrid() ? 1 : 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, column);
        // Empty cells are skipped, so an empty column needs only its heading's width.
        if (index.data(Qt::DisplayRole).toString().isEmpty()) continue;
        width = std::max(width, grid.itemDelegateForIndex(index)->sizeHint(option, index).width() + grid_line);
    }
    return width;
}

void fit_grid_columns(QTableView& grid, const std::vector<int>& wanted) {
    // Only columns that exist in both the model and wanted are measured; the other overload then
    // gives any remaining wanted columns their plain width.
    const int columns = std::min(grid.model() ? grid.model()->columnCount() : 0, static_cast<int>(wanted.size()));
    std::vector<int> needs;
    for (int c = 0; c < columns; ++c) needs.push_back(column_content_width(grid, c));
    fit_grid_columns(grid, wanted, needs);
}

}  // namespace tripdesk::ui
