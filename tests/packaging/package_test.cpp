// The Debian package of this build, made by CPack from what is already built
// and read back with dpkg-deb: its control fields and its files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "common/file_system.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using tripdesk::testing::CommandRun;
using tripdesk::testing::run_program_in;
using tripdesk::testing::TempFolder;

TEST(DebianPackage, DeclaresItsDependenciesAndHoldsTheInstalledFiles) {
    const TempFolder folder;
    const std::string& dir = folder.path();
    const char* path = std::getenv("PATH");
    const std::vector<std::string> env = {std::string("PATH=") + (path ? path : "/usr/bin:/bin")};

    const CommandRun cpack = run_program_in(dir, env, {TRIPDESK_CPACK, "--config", TRIPDESK_BUILD_DIR "/CPackConfig.cmake", "-B", dir});
    ASSERT_EQ(cpack.status, 0) << cpack.out << cpack.err;
    std::string deb;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".deb") deb = e.path().string();
    ASSERT_EQ(fs::path(deb).filename().string().rfind("marvek7-tripdesk_" TRIPDESK_VERSION "_", 0), 0u) << cpack.out;

    const CommandRun info = run_program_in(dir, env, {"/usr/bin/dpkg-deb", "--info", deb});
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

    const CommandRun contents = run_program_in(dir, env, {"/usr/bin/dpkg-deb", "--contents", deb});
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
    const CommandRun control = run_program_in(dir, env, {"/usr/bin/dpkg-deb", "--control", deb, dir + "control"});
    ASSERT_EQ(control.status, 0) << control.err;
    for (const char* script : {"preinst", "postinst", "prerm", "postrm"}) {
        if (!tripdesk::is_file(dir + "control/" + script)) continue;
        const std::string text = tripdesk::read_whole_file(dir + "control/" + script);
        EXPECT_EQ(text.find("systemctl"), std::string::npos) << script;
        EXPECT_EQ(text.find("fleet-report"), std::string::npos) << script;
    }
}

}  // namespace
