#pragma once
// A main window for the export windows' tests: a fresh data folder, a card
// folder, grid rows filled as a card scan leaves them, and a scripted
// desktop in place of the system's dialogs.
#include "app/ui/frm_main.h"
#include "support/menu_choice.h"
#include "support/scripted_desktop.h"
#include "support/temp_folder.h"
#include "support/trip_grid_rows.h"

#include <QApplication>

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
        fill_trip_grid(*main, file_and_distance);
    }
    void select_rows(int top, int bottom) { select_grid_rows(*main, top, bottom); }

    TempFolder scratch;
    std::string card;
    ScriptedDesktop desktop;
    std::unique_ptr<Tfrm_main> main;
};

}  // namespace tripdesk::testing
