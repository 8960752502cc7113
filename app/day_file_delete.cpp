/*
 * Removes a list of day files from one folder one at a time. Each file is reported to the progress
 * object before its removal is tried, and the files the system refuses are collected and returned
 * in the order given.
 */
#include "app/day_file_delete.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/paths.h"
#include "track/path_lookup.h"

namespace tripdesk::app {

namespace {

constexpr int kDeletePauseMs = 200;

}  // namespace

std::vector<FailedFile> delete_day_files(const std::string& folder, const std::vector<std::string>& names,
                                         Progress& progress) {
    std::vector<FailedFile> failed;
    progress.title(kDeleteTitle);
    progress.maximum(static_cast<int>(names.size()));
    for (const std::string& name : names) {
        const std::string path = join_path(folder, name);
        progress.status(Text(kDeleteFileText, path));
        progress.step();
        progress.pump();
        progress.pause(kDeletePauseMs);
        // errno is read straight after unlink, so the progress calls and the pause before it
        // cannot change it. ENOENT means the file is already gone and is not counted as a failure.
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) failed.push_back({path, std::strerror(errno)});
    }
    return failed;
}

}  // namespace tripdesk::app
