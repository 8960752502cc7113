#pragma once
// The one serial port of the library, on termios. COM numbers name devices
// as common/com_port_path.h says.
#include <cstddef>
#include <cstdint>
#include <string>

namespace dlr {

// Opens COMn with the line settings and time-outs of the logger link
// (115,200 baud unless given). False when it cannot be opened or set up, and
// for the system console or a terminal without hardware behind it, which are
// never opened (system_root holds the system's sys/ and proc/ trees).
bool port_open(int com, int baud = 115200, const std::string& system_root = "/");
// Gives the port back the line settings it had before the open, and closes it.
void port_close();
bool port_is_open();

// One read of up to n bytes within the read time-outs; the number of bytes
// that arrived (0 on failure or time-out).
size_t port_read(uint8_t* buffer, size_t n);

// One write call within the write time-out: bytes written, 0 on a time-out
// that moved nothing, -1 on failure.
long port_write(const uint8_t* buffer, size_t n);

// True once the other end has gone (hang-up or I/O error): waits stop early
// instead of polling a dead link until their limit.
bool port_lost();

}  // namespace dlr
