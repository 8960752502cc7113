#include "import/refused_ports.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/com_port_path.h"
#include "common/port_guard.h"

namespace tripdesk::import {

std::string refused_logger_ports(const std::string& system_root) {
    std::string paths;
    for (int com = 0; com <= kLastSearchedCom; ++com) {
        const std::string path = com_port_path(com);
        if (path.empty()) continue;
        // Judged with the effective ids, as the library's open is; nothing is
        // opened, so no port sees its modem lines move.
        if (::faccessat(AT_FDCWD, path.c_str(), R_OK | W_OK, AT_EACCESS) == 0 || errno != EACCES) continue;
        if (path_refusal(path, system_root) != PortRefusal::None) continue;
        if (!paths.empty()) paths += ", ";
        paths += path;
    }
    return paths.empty() ? paths : paths + ": " + std::strerror(EACCES);
}

}  // namespace tripdesk::import
