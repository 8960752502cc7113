#pragma once
// A main window for the export windows' tests: a fresh data folder, a card
// folder, grid rows filled as a card scan leaves them, and a scripted
// desktop in place of the system's dialogs.
#include "app/ui/frm_main.h"
#include "support/menu_choice.h"
#include "support/scripted_desktop.h"
#include "support/temp_folder.h"

#include <QApplication>
#include <QTableWidget>

#include <memory>
#include <string>
#include <vector>

namespace tripdesk::testing {

class ExportWindowHarness {
public:
    ExportWindowHarness() {
        card = scratch.folder("card") + "/";
        main = std::make_unique<Tfrm_main>(
            MainWindowFolders{scratch.folder("data") + "/", scratch.folder("program") + "/", "", scratch.path()},
            desktop);
        main->create_secondary_windows();
        main->set_current_drive(card);
    }

    // Grid rows as the card scan fills them: date, file name, note, distance.
    void set_grid(const std::vector<std::pair<std::string, std::string>>& file_and_distance) {
        QTableWidget* grid = main->str_grid;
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
    void select_rows(int top, int bottom) {
        QTableWidget* grid = main->str_grid;
        grid->clearSelection();
        grid->setRangeSelected(QTableWidgetSelectionRange(top, 0, bottom, grid->columnCount() - 1), true);
    }

    TempFolder scratch;
    std::string card;
    ScriptedDesktop desktop;
    std::unique_ptr<Tfrm_main> main;
};

}  // namespace tripdesk::testing
