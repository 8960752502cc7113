#pragma once
// Grid columns wide enough for what they show: the width a window lays out
// for a column is a wish that gives way where the column's heading or one of
// its cells would be cut, measured with the fonts the grid really draws with.
#include <QFontMetrics>
#include <QHash>
#include <QString>

#include <vector>

class QTableView;

namespace tripdesk::ui {

// For grids of thousands of plain-text rows: collects the narrowest width of
// each column at which its heading and every text measured show whole: the
// text's advance in the grid's font plus what the grid's delegate adds around
// a cell's text (taken once from a real cell). Texts of the same form are
// measured once: where the font's digits are all equally wide, "12:05:31" and
// "08:00:00" are one form, so a day of records costs a few dozen
// measurements, not one per cell.
class ColumnWidthMeter {
public:
    explicit ColumnWidthMeter(const QTableView& grid);

    void measure(int column, const QString& text);
    const std::vector<int>& widths() const { return widths_; }

private:
    QFontMetrics metrics_;
    int around_text_ = 0;
    bool digits_equally_wide_ = false;
    QHash<QString, int> advances_;  // by form
    std::vector<int> widths_;
};

// The narrowest width at which the column shows its heading and every
// cell whole, each cell measured by the grid's delegate as it draws it (its
// font, a check box): exact, at a cost per cell, for grids of a few hundred rows.
int column_content_width(const QTableView& grid, int column);

// Sets each column to its wanted width, widened to what it `needs` (as
// ColumnWidthMeter or column_content_width measured it) where that is more;
// a column `needs` does not reach gets its wanted width. Columns beyond
// `wanted` keep their widths.
void fit_grid_columns(QTableView& grid, const std::vector<int>& wanted, const std::vector<int>& needs);

// The same, measuring every cell of the grid's model now (column_content_width).
void fit_grid_columns(QTableView& grid, const std::vector<int>& wanted);

}  // namespace tripdesk::ui
