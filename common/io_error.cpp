/*
 * Turns any exception into a Text for the user, and an errno failure into an IoError.
 */
#include "common/io_error.h"

#include <cerrno>
#include <cstring>

#include "common/refusal.h"

namespace tripdesk {

Text error_text(const std::exception& error) {
    if (const auto* io = dynamic_cast<const IoError*>(&error)) return io->text();
    if (const auto* refused = dynamic_cast<const Refused*>(&error)) return refused->text();
    return Text::plain(error.what());
}

void throw_errno(const std::string& what) {
    // errno is saved first, because building the message may change it.
    const int err = errno;
    throw IoError(what + ": " + std::strerror(err));
}

}  // namespace tripdesk
