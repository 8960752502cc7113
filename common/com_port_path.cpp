/*
 * Maps a COM number to a device path. Under DLR4470_PORT_DIR any non-negative number becomes COMn
 * in that folder. Otherwise blocks of 32 map to ttyS, ttyUSB and ttyACM, so COM40 gives
 * /dev/ttyUSB7.
 */
#include "common/com_port_path.h"

#include <cstdlib>

namespace tripdesk {

std::string com_port_path(int com) {
    // An empty variable counts as unset, and COM0 has a path only in folder mode.
    if (const char* dir = std::getenv("DLR4470_PORT_DIR"); dir && *dir) {
        if (com < 0) return {};
        std::string folder = dir;
        if (folder.back() != '/') folder += '/';
        return folder + "COM" + std::to_string(com);
    }
    if (com >= 1 && com <= 32) return "/dev/ttyS" + std::to_string(com - 1);
    if (com >= 33 && com <= 64) return "/dev/ttyUSB" + std::to_string(com - 33);
    if (com >= 65 && com <= 96) return "/dev/ttyACM" + std::to_string(com - 65);
    return {};
}

}  // namespace tripdesk
