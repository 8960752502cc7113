#pragma once
// Where the program's own files lie, found from the folder of the running
// executable and never from the current folder. Two layouts:
//  - installed (GNU install folders): the programs in <prefix>/bin, the
//    converter in <prefix>/libexec/marvek7-tripdesk/, the other files in
//    <prefix>/share/marvek7-tripdesk/ and the icons in <prefix>/share/icons/.
//    A program is installed when that share folder stands beside its own.
//  - portable (the build tree, a copied program folder): every file beside
//    the executable, the converter and Leaflet's files in its "_gmaps".
// The relative paths between the install folders are those of the build's
// configuration, so a whole install moved elsewhere still finds its files.
#include <optional>
#include <string>
#include <vector>

namespace tripdesk {

// Folders end in "/".
struct InstalledFiles {
    bool installed = false;
    std::string program_folder;      // the executable's folder
    std::string shared_folder;       // changeslog.txt, _firmware/ (installed: also samples/)
    std::string converter;           // the map-page converter
    std::string map_library_folder;  // leaflet.js and leaflet.css for the pages
    std::string icon_folder;         // the hicolor icon theme's folder
    std::string gazetteer;           // the populated places' index (geo/gazetteer.h)
};

// The files of a program whose executable lies in program_folder.
InstalledFiles installed_files_beside(const std::string& program_folder);

// The folder of the running executable, with a trailing "/".
std::string running_program_folder();

// installed_files_beside(running_program_folder()).
InstalledFiles installed_files();

// Leaflet's folder for the converter whose executable lies in converter_folder.
std::string map_library_folder_beside_converter(const std::string& converter_folder);

// The application icon in every size the icon folder holds (PNG files).
std::vector<std::string> application_icon_files(const InstalledFiles& files);

// The files the HTML export needs: the converter (executable) and, for pages
// without a Google Maps key, Leaflet's files (readable). The first one that
// is missing or unusable, or nothing when all are in place.
std::optional<std::string> missing_map_file(const InstalledFiles& files, bool needs_map_library);

}  // namespace tripdesk
