/*
 * Resolves a relative path under a folder one component at a time. Each component is tried by its
 * exact name first; otherwise the directory is scanned for a case-insensitive match.
 * resolve_ignoring_case falls back to the plain join.
 */
#include "track/path_lookup.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>

#include "common/ascii_case.h"
#include "common/paths.h"

namespace tripdesk::track {

namespace {

bool exists(const std::string& path) {
    struct stat st {};
    // lstat counts a dangling symbolic link as existing.
    return ::lstat(path.c_str(), &st) == 0;
}

// The entry of `dir` whose name matches `name` ignoring case.
std::optional<std::string> match_in(const std::string& dir, std::string_view name) {
    // An empty folder means the current directory. The deleter closes the directory on every
    // return.
    std::unique_ptr<DIR, int (*)(DIR*)> d(::opendir(dir.empty() ? "." : dir.c_str()), ::closedir);
    if (!d) return std::nullopt;
    while (const dirent* e = ::readdir(d.get())) {
        // When several names differ only in case, the first one in directory order wins.
        if (equal_ignoring_case(e->d_name, name)) return std::string(e->d_name);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> find_ignoring_case(std::string_view folder, std::string_view relative) {
    std::string current = with_slashes(folder);
    const std::string rel = with_slashes(relative);
    size_t pos = 0;
    // The <= lets the text after the last slash be read. Empty parts from doubled, leading or
    // trailing slashes are skipped, so an empty relative gives back the converted folder.
    while (pos <= rel.size()) {
        size_t end = rel.find('/', pos);
        if (end == std::string::npos) end = rel.size();
        const std::string_view part(rel.data() + pos, end - pos);
        pos = end + 1;
        if (part.empty()) continue;
        const std::string exact = join_path(current, part);
        if (exists(exact)) {
            current = exact;
            continue;
        }
        const auto found = match_in(current, part);
        if (!found) return std::nullopt;
        current = join_path(current, *found);
    }
    return current;
}

std::string resolve_ignoring_case(std::string_view folder, std::string_view relative) {
    if (auto found = find_ignoring_case(folder, relative)) return *found;
    return join_path(folder, relative);
}

}  // namespace tripdesk::track
