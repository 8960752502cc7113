#pragma once
// The main window's trip grid filled as a card scan leaves it (date, file
// name, note, distance) and a range of its rows selected, for the window
// tests and benchmarks that start from a scanned card without scanning one.
#include "app/ui/frm_main.h"

#include <QTableWidget>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace tripdesk::testing {

// One grid row per day file "DDMMYY.GPS", with its distance cell.
inline void fill_trip_grid(Tfrm_main& main, const std::vector<std::pair<std::string, std::string>>& file_and_distance) {
    QTableWidget* grid = main.str_grid;
    grid->clearContents();
    grid->setRowCount(static_cast<int>(std::max<size_t>(file_and_distance.size(), 1)));
    for (int r = 0; r < static_cast<int>(file_and_distance.size()); ++r) {
        const std::string& file = file_and_distance[static_cast<size_t>(r)].first;
        const std::string date = file.substr(0, 2) + "/" + file.substr(2, 2) + "/" + file.substr(4, 2);
        grid->setItem(r, 0, new QTableWidgetItem(QString::fromStdString(date)));
        grid->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(file)));
        grid->setItem(r, 2, new QTableWidgetItem(QString()));
        grid->setItem(r, 3, new QTableWidgetItem(QString::fromStdString(file_and_distance[static_cast<size_t>(r)].second)));
    }
}

inline void select_grid_rows(Tfrm_main& main, int top, int bottom) {
    QTableWidget* grid = main.str_grid;
    grid->clearSelection();
    grid->setRangeSelected(QTableWidgetSelectionRange(top, 0, bottom, grid->columnCount() - 1), true);
}

}  // namespace tripdesk::testing
