#pragma once
// How the two tracker windows reach a tracker: where ports come from, the
// serial link, the waits of the exchanges, the firmware folder and the
// update's timings. Tests give their own; default_tracker_access() gives the
// real ones. Dialogs and message boxes come from the windows' Desktop.
#include <QString>

#include <functional>
#include <memory>
#include <string>

#include "device/firmware_update.h"
#include "device/serial_link.h"
#include "device/serial_ports.h"
#include "device/sleeper.h"

namespace tripdesk::device::ui {

struct TrackerAccess {
    PortSources ports;
    std::function<std::unique_ptr<SerialLink>()> make_link;
    // The waits of the exchanges; the default keeps the window repainting.
    Sleeper* sleeper = nullptr;
    // The folder the image chooser starts in.
    QString firmware_folder;
    // The folder of the image chosen last, kept by the settings; the chooser
    // starts there while it exists. Null: the chooser always starts in
    // firmware_folder.
    std::string* last_image_folder = nullptr;
    UpdateOptions update;
};

// The system's ports (sysfs, TRIPDESK_PORTS), termios links and repainting
// waits; images start in the firmware folder among the program's own files
// (common/installed_files.h).
TrackerAccess default_tracker_access(const QString& program_folder);

}  // namespace tripdesk::device::ui
