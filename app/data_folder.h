#pragma once
// The data folder: where the settings file, the card images ("_images") and
// the logger's dump file live. In order of precedence:
//   1. --home DIR given to the program or the command line,
//   2. the TRIPDESK_HOME environment variable,
//   3. the program's own folder when it is writable and the program is not
//      installed (a portable folder or the build tree),
//   4. $XDG_DATA_HOME/marvek7-tripdesk/ (default ~/.local/share/marvek7-tripdesk/).
// The program's own files (changeslog.txt, the converter, _firmware/) are
// found apart from it: common/installed_files.h.
#include <string>

namespace tripdesk::app {

struct DataFolderInputs {
    std::string home_option;     // --home, empty when not given
    std::string env_home;        // TRIPDESK_HOME, empty when unset
    std::string program_folder;  // folder of the executable
    bool program_folder_writable = false;
    std::string xdg_data_home;   // XDG_DATA_HOME, empty when unset
    std::string user_home;       // the user's home folder
    bool installed = false;      // in the install folders (common/installed_files.h)
    std::string current_folder;  // the process's current folder at start
};

// The chosen folder, always absolute and with a trailing "/"; a relative
// choice counts from the current folder at start. The device library changes
// the process's current folder, so a relative data folder (and every path
// built from it, the settings file's included) would drift. Pure: creates
// nothing.
std::string choose_data_folder(const DataFolderInputs& in);

// Gathers the inputs from the environment and the running executable.
DataFolderInputs data_folder_inputs(const std::string& home_option);

// choose_data_folder(data_folder_inputs(home_option)), created (with its
// parents) when missing. Throws IoError when it cannot be created.
std::string resolve_data_folder(const std::string& home_option);

}  // namespace tripdesk::app
