#pragma once
// Grid columns wide enough for what they show: the width a window lays out
// for a column is a wish that gives way where the column's heading or one of
// its cells would be cut, measured with the fonts the grid really draws with.
#include <vector>

class QTableWidget;

namespace tripdesk::ui {

// The narrowest width at which the column shows its heading and every
// cell's text whole.
int column_content_width(const QTableWidget& grid, int column);

// Sets each column to its wanted width, widened where that would cut its
// heading or a cell. Columns beyond `wanted` keep their widths.
void fit_grid_columns(QTableWidget& grid, const std::vector<int>& wanted);

}  // namespace tripdesk::ui
