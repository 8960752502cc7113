#include "common/io_error.h"

#include <cerrno>
#include <cstring>

namespace tripdesk {

Text error_text(const std::exception& error) {
    if (const auto* io = dynamic_cast<const IoError*>(&error)) return io->text();
    return Text::plain(error.what());
}

void throw_errno(const std::string& what) {
    const int err = errno;
    throw IoError(what + ": " + std::strerror(err));
}

}  // namespace tripdesk
