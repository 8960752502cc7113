#pragma once
// Which device a COM number names, and which numbers the logger search
// tries. The device library opens these ports; the program asks the same
// question when a search found nothing, to tell a port the system refused
// from a port that is not there. Plain C++ without the rest of the program:
// the device library compiles it in as well.
#include <string>

namespace tripdesk {

// The search tries COM0 to COM256 in order.
inline constexpr int kLastSearchedCom = 256;

// $DLR4470_PORT_DIR/COMn when that variable is set (a folder of links to the
// real devices), else COM1..COM32 are /dev/ttyS0..31, COM33..COM64
// /dev/ttyUSB0..31 and COM65..COM96 /dev/ttyACM0..31; other numbers name no
// port (empty result).
std::string com_port_path(int com);

}  // namespace tripdesk
