/*
 * Finds the program's files from its executable's folder in one of two layouts.
 * installed_files_beside checks for the package folder under the data folder that the build's
 * relative path leads to from the program folder. When that folder exists, every path comes from
 * the install folders; otherwise every file lies beside the executable. missing_map_file and
 * application_icon_files then check or list what those paths hold, and the converter finds Leaflet
 * through the same test from its own folder.
 */
#include "common/installed_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "common/file_system.h"
#include "common/paths.h"

namespace tripdesk {

namespace {

namespace fs = std::filesystem;

constexpr const char* kPackageFolder = "marvek7-tripdesk/";
constexpr const char* kIconName = "marvek7_tripdesk.png";

// The install folder that `relative` leads to from `folder`: "/usr/share/"
// from "/usr/bin/" and "../share".
std::string install_folder(const std::string& folder, const char* relative) {
    // lexically_normal removes the "bin/../" without reading the disk, so the result does not
    // depend on links in the path.
    return with_trailing_slash(fs::path(folder + relative).lexically_normal().string());
}

bool usable(const std::string& path, int access_mode) {
    // Both the access mode and a regular file are required, because a folder also passes
    // access(X_OK).
    return ::access(path.c_str(), access_mode) == 0 && is_file(path);
}

}  // namespace

InstalledFiles installed_files_beside(const std::string& program_folder) {
    InstalledFiles f;
    f.program_folder = with_trailing_slash(program_folder);
    const std::string datadir = install_folder(f.program_folder, TRIPDESK_BIN_TO_DATADIR);
    // Only the existence of this package folder decides the layout for every path below.
    f.installed = is_folder(datadir + kPackageFolder);
    if (f.installed) {
        f.shared_folder = datadir + kPackageFolder;
        f.converter = install_folder(f.program_folder, TRIPDESK_BIN_TO_PKGLIBEXECDIR) + "mapweaver";
        f.map_library_folder = f.shared_folder + "leaflet/";
        f.icon_folder = datadir + "icons/hicolor/";
    } else {
        f.shared_folder = f.program_folder;
        f.converter = f.program_folder + "_gmaps/mapweaver";
        f.map_library_folder = f.program_folder + "_gmaps/leaflet/";
        f.icon_folder = f.program_folder + "icons/hicolor/";
    }
    f.gazetteer = f.shared_folder + "populated_places.idx";
    return f;
}

std::string running_program_folder() {
    // Linux names the running executable here, links resolved. Without /proc
    // the result is "/", where no file of the program lies: every file is
    // then reported missing instead of being taken from the current folder.
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return with_trailing_slash(ec ? std::string() : exe.parent_path().string());
}

InstalledFiles installed_files() { return installed_files_beside(running_program_folder()); }

std::string map_library_folder_beside_converter(const std::string& converter_folder) {
    const std::string folder = with_trailing_slash(converter_folder);
    const std::string datadir = install_folder(folder, TRIPDESK_PKGLIBEXECDIR_TO_DATADIR);
    // The same test as for the program: an installed converter sits in libexec, and its Leaflet
    // files in the package's share folder.
    if (is_folder(datadir + kPackageFolder)) return datadir + kPackageFolder + "leaflet/";
    return folder + "leaflet/";
}

std::vector<std::string> application_icon_files(const InstalledFiles& files) {
    std::vector<std::string> icons;
    std::error_code ec;
    // A missing icon folder sets ec and yields no entries, so the result is an empty list rather
    // than an error.
    for (const auto& size : fs::directory_iterator(files.icon_folder, ec)) {
        const std::string png = size.path().string() + "/apps/" + kIconName;
        if (is_file(png)) icons.push_back(png);
    }
    // Sorted by path for a fixed order; the comparison is by characters, so "128x128" comes before
    // "16x16".
    std::sort(icons.begin(), icons.end());
    return icons;
}

std::optional<std::string> missing_map_file(const InstalledFiles& files, bool needs_map_library) {
    // The converter is checked first, so it is the one reported when Leaflet's files are missing
    // as well.
    if (!usable(files.converter, X_OK)) return files.converter;
    if (!needs_map_library) return std::nullopt;
    for (const char* name : {"leaflet.js", "leaflet.css"}) {
        const std::string path = files.map_library_folder + name;
        if (!usable(path, R_OK)) return path;
    }
    return std::nullopt;
}

}  // namespace tripdesk
