#pragma once
// The whole main window for a program that drives it as a user does (the
// export window benchmark on an X server): made over the caller's desktop,
// the card's day files in its grid as a scan leaves them, reached as a
// QMainWindow and through its shell, so that the program's own code needs
// nothing of the main window's insides.
#include "app/ui/frm_main.h"
#include "app/ui/map_pane_dock.h"
#include "support/menu_choice.h"
#include "support/trip_grid_rows.h"
#include "ui/shell.h"

#include <QMainWindow>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tripdesk::testing {

class MainWindowDriver {
public:
    MainWindowDriver(const MainWindowFolders& folders, ui::Desktop& desktop)
        : main_(std::make_unique<Tfrm_main>(folders, desktop)) {
        main_->create_secondary_windows();
    }

    // The card's day files, each a grid row with its distance cell, all selected.
    void show_card(const std::string& folder, const std::vector<std::pair<std::string, std::string>>& rows) {
        main_->set_current_drive(folder);
        fill_trip_grid(*main_, rows);
        select_rows(0, static_cast<int>(rows.size()) - 1);
    }
    void select_rows(int top, int bottom) { select_grid_rows(*main_, top, bottom); }
    int grid_rows() const { return main_->str_grid->rowCount(); }
    // Triggers the menu item of that object name.
    void choose_menu_item(const char* name) { choose(*main_, name); }
    QString status_text(int panel) const { return main_->status_text(panel); }
    MapPane* map_pane() const { return ui::map_pane(*main_); }

    QMainWindow& window() { return *main_; }
    ui::Shell& shell() { return main_->shell(); }

private:
    std::unique_ptr<Tfrm_main> main_;
};

}  // namespace tripdesk::testing
