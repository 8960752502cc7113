// The Debian package of this build, made by CPack from what is already built
// and read back with dpkg-deb: its control fields, its files, that its
// programs and libraries are the build's own, and how they were compiled and
// linked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>

#include "common/file_system.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using tripdesk::testing::CommandRun;
using tripdesk::testing::run_program_in;
using tripdesk::testing::TempFolder;

// Every program and library the package installs, and where the build made it.
const std::pair<std::string, std::string> kElfFiles[] = {
    {"usr/bin/tripdesk", "bin/tripdesk"},
    {"usr/bin/marvek7_tripdesk", "bin/marvek7_tripdesk"},
    {"usr/libexec/marvek7-tripdesk/mapweaver", "bin/_gmaps/mapweaver"},
    {"usr/" TRIPDESK_INSTALL_LIBDIR "/libdlr4470.so.1", "bin/libdlr4470.so.1"},
    {"usr/" TRIPDESK_INSTALL_LIBDIR "/libdlr4470_dll.so.1", "bin/libdlr4470_dll.so.1"},
};

std::vector<std::string> path_environment() {
    const char* path = std::getenv("PATH");
    return {std::string("PATH=") + (path ? path : "/usr/bin:/bin")};
}

// The package is made once for every test here.
class DebianPackage : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = std::make_unique<TempFolder>();
        built_before_ = build_stamps();
        const CommandRun cpack = run_program_in(dir(), path_environment(),
                                                {TRIPDESK_CPACK, "--config", TRIPDESK_BUILD_DIR "/CPackConfig.cmake", "-B", dir()});
        ASSERT_EQ(cpack.status, 0) << cpack.out << cpack.err;
        for (const auto& e : fs::directory_iterator(dir()))
            if (e.path().extension() == ".deb") deb_ = e.path().string();
        ASSERT_EQ(fs::path(deb_).filename().string().rfind("marvek7-tripdesk_" TRIPDESK_VERSION "_", 0), 0u) << cpack.out;
        built_after_ = build_stamps();
    }
    static void TearDownTestSuite() { folder_.reset(); }

    void SetUp() override { ASSERT_FALSE(deb_.empty()) << "no package was made"; }

    static const std::string& dir() { return folder_->path(); }
    static CommandRun run(const std::vector<std::string>& argv) { return run_program_in(dir(), path_environment(), argv); }

    // Each built program's and library's modification time.
    static std::map<std::string, fs::file_time_type> build_stamps() {
        std::map<std::string, fs::file_time_type> stamps;
        for (const auto& [packaged, built] : kElfFiles) {
            std::error_code ec;
            stamps[built] = fs::last_write_time(TRIPDESK_BUILD_DIR "/" + built, ec);
        }
        return stamps;
    }

    static inline std::unique_ptr<TempFolder> folder_;
    static inline std::string deb_;
    static inline std::map<std::string, fs::file_time_type> built_before_, built_after_;
};

// The build ID a linked file carries (a hash of its contents that stripping keeps).
std::string build_id(const std::string& path) {
    const CommandRun notes = run_program_in(fs::path(path).parent_path().string(), path_environment(),
                                            {"/usr/bin/readelf", "--notes", "--wide", path});
    std::smatch id;
    return std::regex_search(notes.out, id, std::regex("Build ID: ([0-9a-f]+)")) ? id[1].str() : std::string();
}

TEST_F(DebianPackage, DeclaresItsDependenciesAndHoldsTheInstalledFiles) {
    const CommandRun info = run({"/usr/bin/dpkg-deb", "--info", deb_});
    ASSERT_EQ(info.status, 0) << info.err;
    for (const char* field : {" Package: marvek7-tripdesk\n", " Version: " TRIPDESK_VERSION "\n", " Section: utils\n",
                              " Maintainer: ", " Homepage: https://", " shlibs", " triggers"})
        EXPECT_NE(info.out.find(field), std::string::npos) << field << "\n" << info.out;
    // What the programs link (from dpkg-shlibdeps) and what they use unlinked.
    const size_t depends = info.out.find(" Depends: ");
    ASSERT_NE(depends, std::string::npos) << info.out;
    const std::string depends_line = info.out.substr(depends, info.out.find('\n', depends) - depends);
    for (const char* package : {"libc6 (", "libstdc++6 (", "libqt6widgets6 (", "libcurl4 (", "libssl3 (", "xdg-utils",
                                "fonts-dejavu-core", "qt6-translations-l10n", "tzdata"})
        EXPECT_NE(depends_line.find(package), std::string::npos) << package << " in" << depends_line;
    EXPECT_EQ(depends_line.find("dlr4470"), std::string::npos) << "the device library is in the package itself";
    EXPECT_NE(info.out.find("group dialout"), std::string::npos) << "the description names the group";
    // The description names every part of the program (its lines begin with a blank).
    for (const char* part : {"GPX tracks", "The trip journal", "The fleet overview", "trips on a map", "MBTiles"})
        EXPECT_NE(info.out.find(part), std::string::npos) << part << " in\n" << info.out;

    const CommandRun contents = run({"/usr/bin/dpkg-deb", "--contents", deb_});
    ASSERT_EQ(contents.status, 0) << contents.err;
    for (const char* file :
         {" ./usr/bin/tripdesk\n", " ./usr/bin/marvek7_tripdesk\n", " ./usr/" TRIPDESK_INSTALL_LIBDIR "/libdlr4470.so.1 -> ",
          " ./usr/" TRIPDESK_INSTALL_LIBDIR "/libdlr4470_dll.so.1 -> ", " ./usr/include/dlr4470.h\n", " ./usr/libexec/marvek7-tripdesk/mapweaver\n",
          " ./usr/share/marvek7-tripdesk/leaflet/leaflet.js\n", " ./usr/share/marvek7-tripdesk/changeslog.txt\n",
          " ./usr/share/marvek7-tripdesk/populated_places.idx\n",
          " ./usr/share/marvek7-tripdesk/_firmware/\n", " ./usr/share/marvek7-tripdesk/samples/card/EEPROM.BIN\n",
          " ./usr/share/applications/marvek7_tripdesk.desktop\n", " ./usr/share/metainfo/sk.marvek7.tripdesk.metainfo.xml\n",
          " ./usr/share/icons/hicolor/256x256/apps/marvek7_tripdesk.png\n", " ./usr/share/man/man1/tripdesk.1.gz\n",
          " ./usr/share/man/man1/marvek7_tripdesk.1.gz\n", " ./usr/share/bash-completion/completions/tripdesk\n",
          " ./usr/share/doc/marvek7-tripdesk/copyright\n", " ./usr/share/doc/marvek7-tripdesk/changelog.gz\n",
          " ./usr/share/lintian/overrides/marvek7-tripdesk\n",
          " ./usr/lib/systemd/user/marvek7-tripdesk-fleet-report.service\n",
          " ./usr/lib/systemd/user/marvek7-tripdesk-fleet-report.timer\n"})
        EXPECT_NE(contents.out.find(file), std::string::npos) << file;
    // The monthly report's timer stays disabled: no maintainer script starts or enables a unit.
    const CommandRun control = run({"/usr/bin/dpkg-deb", "--control", deb_, dir() + "control"});
    ASSERT_EQ(control.status, 0) << control.err;
    for (const char* script : {"preinst", "postinst", "prerm", "postrm"}) {
        if (!tripdesk::is_file(dir() + "control/" + script)) continue;
        const std::string text = tripdesk::read_whole_file(dir() + "control/" + script);
        EXPECT_EQ(text.find("systemctl"), std::string::npos) << script;
        EXPECT_EQ(text.find("fleet-report"), std::string::npos) << script;
    }
}

// `make package` packs what `make build` made: the programs and libraries
// in the package are the build's own (the same build IDs), and making the
// package built nothing again.
TEST_F(DebianPackage, HoldsTheProgramsTheBuildMadeAndBuildsNothing) {
    const std::string root = dir() + "/same";
    const CommandRun unpack = run({"/usr/bin/dpkg-deb", "-x", deb_, root});
    ASSERT_EQ(unpack.status, 0) << unpack.err;
    for (const auto& [packaged, built] : kElfFiles) {
        SCOPED_TRACE(packaged);
        const std::string id = build_id(TRIPDESK_BUILD_DIR "/" + built);
        ASSERT_FALSE(id.empty()) << "no build ID in " << built;
        EXPECT_EQ(build_id(root + "/" + packaged), id);
        EXPECT_TRUE(built_before_.at(built) == built_after_.at(built)) << built << " was made again";
    }
}

// What lintian's hardening checks look for in every program and library the
// package installs: the relocations read-only after loading (RELRO), every
// symbol bound at start (BIND_NOW, so the whole GOT is read-only), stack
// canaries, and the C library's bounds-checked calls (the __*_chk ones).
TEST_F(DebianPackage, ProgramsAndLibrariesAreHardened) {
    const std::string root = dir() + "/root";
    const CommandRun unpack = run({"/usr/bin/dpkg-deb", "-x", deb_, root});
    ASSERT_EQ(unpack.status, 0) << unpack.err;
    const std::regex checked_call(R"(\b__(?!stack_chk)\w+_chk\b)");
    for (const auto& [file, built] : kElfFiles) {
        SCOPED_TRACE(file);
        const std::string path = root + "/" + file;
        ASSERT_TRUE(fs::exists(path));
        const CommandRun segments = run({"/usr/bin/readelf", "--program-headers", "--wide", path});
        ASSERT_EQ(segments.status, 0) << segments.err;
        EXPECT_NE(segments.out.find("GNU_RELRO"), std::string::npos) << segments.out;
        const CommandRun dynamic = run({"/usr/bin/readelf", "--dynamic", "--wide", path});
        ASSERT_EQ(dynamic.status, 0) << dynamic.err;
        EXPECT_NE(dynamic.out.find("BIND_NOW"), std::string::npos) << dynamic.out;
        const CommandRun symbols = run({"/usr/bin/readelf", "--dyn-syms", "--wide", path});
        ASSERT_EQ(symbols.status, 0) << symbols.err;
        EXPECT_NE(symbols.out.find("__stack_chk_fail"), std::string::npos);
        EXPECT_TRUE(std::regex_search(symbols.out, checked_call)) << "no bounds-checked C library call";
    }
}

}  // namespace
