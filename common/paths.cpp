/*
 * Joins and normalises paths, treating a backslash as a folder separator.
 */
#include "common/paths.h"

namespace tripdesk {

std::string with_slashes(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

std::string with_trailing_slash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder.push_back('/');
    return folder;
}

std::string join_path(std::string_view folder, std::string_view name) {
    std::string out = with_slashes(folder);
    const std::string tail = with_slashes(name);
    size_t start = 0;
    while (start < tail.size() && tail[start] == '/') ++start;
    if (!out.empty() && out.back() != '/') out.push_back('/');
    out.append(tail, start);
    return out;
}

}  // namespace tripdesk
