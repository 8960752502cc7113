#pragma once
// The program's version text: "%.2d.%.2d.%.2d" of the minor, patch and tweak
// numbers of the build's version (CMake project version); empty when the
// build has no version.
#include <string>

namespace tripdesk::app {

std::string program_version_text();

// "NAME VERSION" with the build's whole version ("tripdesk 1.0.1.0"), as
// both programs print it for --version.
std::string version_line(const char* program_name);
std::string format_version_text(int minor, int patch, int tweak);

}  // namespace tripdesk::app
