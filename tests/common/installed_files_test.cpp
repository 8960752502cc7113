// Where the programs find their own files: an installed tree (GNU install
// folders) and a portable folder (the build tree), made by the tests.
#include "common/installed_files.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using tripdesk::installed_files_beside;

// root_ is declared after folder_, so it is built from a folder that already exists; the paths
// below are joined to it without a slash of their own.
class InstalledFiles : public ::testing::Test {
protected:
    // A file (made executable when asked), with its folders.
    std::string make(const std::string& relative, bool executable = false) {
        const std::string path = root_ + relative;
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path) << "x";
        ::chmod(path.c_str(), executable ? 0755 : 0644);
        return path;
    }
    // An installed tree under root_/usr with the build's relative folders.
    std::string installed_program_folder() {
        const std::string bin = root_ + "usr/bin/";
        fs::create_directories(bin);
        // TRIPDESK_BIN_TO_DATADIR is joined to the literal beside it; this data folder reached
        // from bin is present in the installed case and absent from the portable one.
        fs::create_directories(bin + TRIPDESK_BIN_TO_DATADIR "/marvek7-tripdesk");
        return bin;
    }

    const tripdesk::testing::TempFolder folder_;
    const std::string root_ = folder_.path();
};

TEST_F(InstalledFiles, EachLayoutFindsEveryFileInItsFolder) {
    fs::create_directories(root_ + "portable");
    struct Case {
        const char* name;
        std::string program_folder;
        bool installed;
        std::string shared, converter, library, icons, gazetteer;
        std::string converter_folder;  // where the converter itself runs from
    };
    const std::string usr = root_ + "usr/";
    const std::string portable = root_ + "portable/";
    // The installed tree keeps the converter under libexec and its data under share; the portable
    // folder, given without its trailing slash, keeps the converter and map library under _gmaps.
    const Case cases[] = {
        {"installed tree", installed_program_folder(), true, usr + "share/marvek7-tripdesk/",
         usr + "libexec/marvek7-tripdesk/mapweaver", usr + "share/marvek7-tripdesk/leaflet/", usr + "share/icons/hicolor/",
         usr + "share/marvek7-tripdesk/populated_places.idx", usr + "libexec/marvek7-tripdesk"},
        {"portable folder, given without its slash", root_ + "portable", false, portable, portable + "_gmaps/mapweaver",
         portable + "_gmaps/leaflet/", portable + "icons/hicolor/", portable + "populated_places.idx", portable + "_gmaps/"},
    };
    for (const auto& c : cases) {
        const tripdesk::InstalledFiles f = installed_files_beside(c.program_folder);
        EXPECT_EQ(f.installed, c.installed) << c.name;
        // program_folder comes back ending in "/" in both layouts, even for the portable path
        // given without one.
        EXPECT_EQ(f.program_folder, c.installed ? usr + "bin/" : portable) << c.name;
        EXPECT_EQ(f.shared_folder, c.shared) << c.name;
        EXPECT_EQ(f.converter, c.converter) << c.name;
        EXPECT_EQ(f.map_library_folder, c.library) << c.name;
        EXPECT_EQ(f.icon_folder, c.icons) << c.name;
        EXPECT_EQ(f.gazetteer, c.gazetteer) << c.name;
        // The converter finds the same map library from its own folder.
        EXPECT_EQ(tripdesk::map_library_folder_beside_converter(c.converter_folder), c.library) << c.name;
    }
}

TEST_F(InstalledFiles, TheRunningTestIsAPortableProgramInTheBuildTree) {
    const tripdesk::InstalledFiles f = tripdesk::installed_files();
    EXPECT_FALSE(f.installed);
    // The test program runs from TRIPDESK_BIN_DIR in the build tree, so the running program is
    // taken as portable.
    EXPECT_EQ(f.program_folder, std::string(TRIPDESK_BIN_DIR) + "/");
}

TEST_F(InstalledFiles, IconFilesAreThePngSizesOfTheApplicationIcon) {
    const tripdesk::InstalledFiles f = installed_files_beside(installed_program_folder());
    const std::string big = make("usr/share/icons/hicolor/256x256/apps/marvek7_tripdesk.png");
    const std::string small = make("usr/share/icons/hicolor/48x48/apps/marvek7_tripdesk.png");
    make("usr/share/icons/hicolor/scalable/apps/marvek7_tripdesk.svg");
    make("usr/share/icons/hicolor/64x64/apps/another_program.png");
    // Only PNG files named after the application count: the SVG and another program's PNG are left
    // out, and the expected list puts 256x256 ahead of 48x48.
    EXPECT_EQ(tripdesk::application_icon_files(f), (std::vector<std::string>{big, small}));
    // A program folder with no icon tree gives an empty list, not an error.
    EXPECT_TRUE(tripdesk::application_icon_files(installed_files_beside(root_ + "nowhere")).empty());
}

TEST_F(InstalledFiles, MissingMapFileNamesTheFirstFileTheExportCannotUse) {
    const tripdesk::InstalledFiles f = installed_files_beside(installed_program_folder());
    // The files are checked in a fixed order, converter, then leaflet.js, then leaflet.css, and
    // the first one unusable is returned; with false only the converter is checked, so that call
    // gives nullopt while the script is still missing.
    const std::string converter = f.converter;
    const std::string script = f.map_library_folder + "leaflet.js";
    const std::string style = f.map_library_folder + "leaflet.css";
    const auto relative = [&](const std::string& path) { return path.substr(root_.size()); };

    // Nothing installed: the converter is named first.
    EXPECT_EQ(tripdesk::missing_map_file(f, true), converter);
    // A converter without execute permission cannot be started.
    make(relative(converter), false);
    // A converter made with mode 0644 is still named as missing.
    EXPECT_EQ(tripdesk::missing_map_file(f, false), converter);
    make(relative(converter), true);
    EXPECT_EQ(tripdesk::missing_map_file(f, false), std::nullopt);
    EXPECT_EQ(tripdesk::missing_map_file(f, true), script);
    make(relative(script));
    EXPECT_EQ(tripdesk::missing_map_file(f, true), style);
    // A folder standing where the style sheet belongs is still reported, so the check is not only
    // for a name existing there.
    fs::create_directories(style);  // a folder in the file's place
    EXPECT_EQ(tripdesk::missing_map_file(f, true), style);
    // The folder is empty, so fs::remove can delete it before the real file is made.
    fs::remove(style);
    make(relative(style));
    EXPECT_EQ(tripdesk::missing_map_file(f, true), std::nullopt);
}

}  // namespace
