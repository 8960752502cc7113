#pragma once
// The converter and Leaflet's files in a program folder of the portable
// layout, for tests whose converter runs are scripted: the HTML export runs
// nothing unless these files are in place.
#include <filesystem>
#include <fstream>
#include <string>

namespace tripdesk::testing {

inline void place_map_files(const std::string& program_folder) {
    namespace fs = std::filesystem;
    const fs::path dir(program_folder);
    fs::create_directories(dir / "_gmaps" / "leaflet");
    for (const char* name : {"_gmaps/mapweaver", "_gmaps/leaflet/leaflet.js", "_gmaps/leaflet/leaflet.css"})
        std::ofstream(dir / name) << "x";
    fs::permissions(dir / "_gmaps" / "mapweaver", fs::perms::owner_all);
}

}  // namespace tripdesk::testing
