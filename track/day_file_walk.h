#pragma once
// The walk every export makes over the day files selected in the trip grid.
// For each file, in selection order: the status text naming it, a progress
// step, a pump, the file found without regard to letter case and, when the
// export reads it, its bytes read whole into one buffer reused from file to
// file. Exports differ only in what they do with each file.
#include <string>
#include <string_view>

#include "common/progress.h"

namespace tripdesk::track {

// The status text of each file ("%s": the file's path).
inline constexpr TextId kProcessingFileText{"bar_file", " - spracovanie súboru: \"%s\" ..."};

// How a walk reports each file.
struct DayFileWalkStyle {
    // The status text, "%s" the path joined of the folder and the name.
    const TextId* status = &kProcessingFileText;
    // One progress step per file; off where the export steps by trips.
    bool step_each_file = true;
};

class DayFileWalk {
public:
    DayFileWalk(std::string folder, Progress& progress, DayFileWalkStyle style = {});

    // Reports the selected day file `name` and returns its path: the file
    // found ignoring letter case, else the plain joined path, so that opening
    // it fails with the system's error naming the expected file.
    const std::string& next(std::string_view name);

    // Reports `name` like next() and reads its file whole. The bytes stay
    // valid until the next call. Throws IoError.
    std::string_view read(std::string_view name);

private:
    std::string folder_;
    Progress& progress_;
    DayFileWalkStyle style_;
    std::string path_;
    std::string bytes_;
};

}  // namespace tripdesk::track
