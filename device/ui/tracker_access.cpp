/*
 * Builds the real TrackerAccess: the system's port sources, termios links, the event-loop sleeper
 * and the firmware folder beside the program's shared files.
 */
#include "device/ui/tracker_access.h"

#include "common/installed_files.h"
#include "device/termios_link.h"
#include "device/ui/event_loop_sleeper.h"

namespace tripdesk::device::ui {

TrackerAccess default_tracker_access(const QString& program_folder) {
    TrackerAccess a;
    a.ports = system_port_sources();
    // Each call makes a new link, owned by the caller.
    a.make_link = [] { return std::make_unique<TermiosLink>(); };
    a.sleeper = &event_loop_sleeper();
    a.firmware_folder =
        QString::fromStdString(installed_files_beside(program_folder.toStdString()).shared_folder) + "_firmware/";
    return a;
}

}  // namespace tripdesk::device::ui
