/*
 * Formats the build's version numbers as zero-padded fields and builds the --version line from the
 * whole version string.
 */
#include "app/version.h"

#include "common/c_format.h"

namespace tripdesk::app {

std::string format_version_text(int minor, int patch, int tweak) {
    // %.2d pads to at least two digits: 1, 0, 12 give "01.00.12".
    return c_format("%.2d.%.2d.%.2d", minor, patch, tweak);
}

std::string program_version_text() {
#if defined(TRIPDESK_VERSION_MINOR) && defined(TRIPDESK_VERSION_PATCH) && defined(TRIPDESK_VERSION_TWEAK)
    return format_version_text(TRIPDESK_VERSION_MINOR, TRIPDESK_VERSION_PATCH, TRIPDESK_VERSION_TWEAK);
#else
    return {};
#endif
}

std::string version_line(const char* program_name) { return std::string(program_name) + " " + TRIPDESK_VERSION; }

}  // namespace tripdesk::app
