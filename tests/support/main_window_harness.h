#pragma once
// A main window over a fresh data folder, as the program starts it, with a
// scripted desktop in place of the system's dialogs, boxes and programs.
#include <QApplication>
#include <QString>

#include <memory>
#include <string>

#include "app/ui/frm_main.h"
#include "app/volumes.h"
#include "common/atomic_file.h"
#include "support/menu_choice.h"
#include "support/scripted_desktop.h"
#include "support/temp_folder.h"

namespace tripdesk::testing {

class MainWindowHarness {
public:
    // ini: the settings file's text at start; nullptr for none. volumes: the
    // drives the drive list offers; nullptr for the running system's.
    explicit MainWindowHarness(const char* ini = nullptr,
                               std::shared_ptr<tripdesk::app::VolumeSource> volumes = nullptr) {
        if (ini) write_file_atomically(ini_path(), ini);
        desktop.volume_source = std::move(volumes);
        main = std::make_unique<Tfrm_main>(MainWindowFolders{data.path(), program.path(), "", "/home/jan"}, desktop);
        main->create_secondary_windows();
    }

    void show() {
        main->show();
        QApplication::processEvents();
    }

    // Closes the main window the way the user does (menu Ctrl+Q).
    void exit() {
        choose(*main, "men_konec");
        QApplication::processEvents();
    }

    std::string ini_path() const { return data.file("MARVEK7_tripdesk.ini"); }

    TempFolder data;
    TempFolder program;
    ScriptedDesktop desktop;
    std::unique_ptr<Tfrm_main> main;
};

}  // namespace tripdesk::testing
