/*
 * Tests and appends file extensions by comparing the name's tail, upper-cased, with the extension
 * exactly as given.
 */
#include "common/file_extension.h"

#include <algorithm>
#include <cctype>

namespace tripdesk {

bool has_extension(const std::string& name, const std::string& extension) {
    if (name.size() < extension.size()) return false;
    // Only the name is upper-cased, so the extension must be passed in capitals; ".txt" never
    // matches.
    return std::equal(extension.begin(), extension.end(), name.end() - static_cast<long>(extension.size()),
                      [](char e, char n) { return std::toupper(static_cast<unsigned char>(n)) == e; });
}

std::string with_extension(const std::string& name, const std::string& extension) {
    return has_extension(name, extension) ? name : name + extension;
}

}  // namespace tripdesk
