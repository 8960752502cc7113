/*
 * Picks the folder that holds the program's writable data and makes sure it exists.
 * data_folder_inputs reads the process's state once into a plain struct. choose_data_folder turns
 * that struct into an absolute path without touching the disk. resolve_data_folder chains the two
 * and then creates the folder, so only the first and last steps depend on the running system.
 */
#include "app/data_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "common/installed_files.h"
#include "common/io_error.h"
#include "common/paths.h"
#include "settings/settings.h"

namespace tripdesk::app {

namespace {

// An unset variable and one set to an empty value both give an empty text, and choose_data_folder
// treats empty as not given.
std::string env_or_empty(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

std::string choose_data_folder(const DataFolderInputs& in) {
    std::string folder;
    if (!in.home_option.empty()) {
        folder = in.home_option;
    } else if (!in.env_home.empty()) {
        folder = in.env_home;
    } else if (!in.installed && !in.program_folder.empty() && in.program_folder_writable) {
        // An installed program's folder is the system's bin/ (writable for
        // root): settings never go there.
        folder = in.program_folder;
    } else {
        // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
        const std::string xdg = (!in.xdg_data_home.empty() && in.xdg_data_home.front() == '/')
                                    ? with_trailing_slash(in.xdg_data_home)
                                    : with_trailing_slash(in.user_home) + ".local/share/";
        folder = xdg + "marvek7-tripdesk/";
    }
    // Example: --home data with the current folder /home/u gives /home/u/data, and /home/u/data/
    // after the trailing slash. lexically_normal also folds ./ and ../ parts without looking at
    // the disk.
    if (folder.front() != '/') folder = (std::filesystem::path(in.current_folder) / folder).lexically_normal();
    return with_trailing_slash(folder);
}

DataFolderInputs data_folder_inputs(const std::string& home_option) {
    DataFolderInputs in;
    in.home_option = home_option;
    in.env_home = env_or_empty("TRIPDESK_HOME");
    const InstalledFiles files = installed_files();
    in.program_folder = files.program_folder;
    in.installed = files.installed;
    // access tests with the process's real user, so a folder that only root may write counts as
    // not writable for an ordinary user.
    in.program_folder_writable = ::access(in.program_folder.c_str(), W_OK) == 0;
    in.xdg_data_home = env_or_empty("XDG_DATA_HOME");
    in.user_home = user_home_folder();
    std::error_code ec;
    // The error_code form does not throw; when the current folder cannot be read, the text stays
    // empty.
    in.current_folder = std::filesystem::current_path(ec).string();
    return in;
}

std::string resolve_data_folder(const std::string& home_option) {
    const std::string folder = choose_data_folder(data_folder_inputs(home_option));
    std::error_code ec;
    // An existing folder is no error here; only a failure to create the folder or a parent sets
    // ec.
    std::filesystem::create_directories(folder, ec);
    if (ec) throw IoError(folder + ": " + ec.message());
    return folder;
}

}  // namespace tripdesk::app
