#pragma once
// Why a logger search may find nothing although the logger is plugged in:
// the system refuses its port to this user (serial ports belong to the group
// dialout). The library only says that no logger answered; this names the
// ports it could not open.
#include <string>

namespace tripdesk::import {

// The ports the logger search tries that exist but that this user may not
// open, as "PATH, PATH: <the system's reason>"; empty when there are none.
// Ports the search never opens (the system console, terminals without
// hardware) do not count. system_root holds the system's sys/ and proc/
// trees.
std::string refused_logger_ports(const std::string& system_root = "/");

}  // namespace tripdesk::import
