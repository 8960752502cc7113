#include "app/data_folder.h"

#include <gtest/gtest.h>

using tripdesk::app::choose_data_folder;
using tripdesk::app::DataFolderInputs;

namespace {

TEST(DataFolder, Precedence) {
    struct Case {
        DataFolderInputs in;
        const char* expected;
    };
    // An absolute choice does not depend on the current folder ("/cwd").
    const Case cases[] = {
        {{"/data/opt", "/data/env", "/opt/td/", true, "/xdg", "/home/jan", false, "/cwd"}, "/data/opt/"},
        {{"", "/data/env", "/opt/td/", true, "/xdg", "/home/jan", false, "/cwd"}, "/data/env/"},
        {{"", "", "/opt/td/", true, "/xdg", "/home/jan", false, "/cwd"}, "/opt/td/"},
        {{"", "", "/usr/bin/", false, "/xdg/", "/home/jan", false, "/cwd"}, "/xdg/marvek7-tripdesk/"},
        {{"", "", "/usr/bin/", false, "", "/home/jan", false, "/cwd"}, "/home/jan/.local/share/marvek7-tripdesk/"},
        {{"", "", "/usr/bin/", false, "relative/xdg", "/home/jan/", false, "/cwd"}, "/home/jan/.local/share/marvek7-tripdesk/"},
        // An installed program (run as root, its bin/ writable) never keeps
        // its data beside itself; --home and TRIPDESK_HOME still count.
        {{"", "", "/usr/bin/", true, "/xdg", "/root", true, "/cwd"}, "/xdg/marvek7-tripdesk/"},
        {{"", "/data/env", "/usr/bin/", true, "/xdg", "/root", true, "/cwd"}, "/data/env/"},
        // A relative choice counts from the current folder at start, once.
        {{"relative", "", "/usr/bin/", false, "", "/home/jan", false, "/work/here"}, "/work/here/relative/"},
        {{"", "./rel/../env", "/usr/bin/", false, "", "/home/jan", false, "/work/here/"}, "/work/here/env/"},
        {{"", "", "/usr/bin/", false, "", "home/jan", false, "/work"}, "/work/home/jan/.local/share/marvek7-tripdesk/"},
    };
    for (const auto& c : cases) EXPECT_EQ(choose_data_folder(c.in), c.expected);
}

TEST(DataFolder, TheBuildTreeIsAPortableProgramFolder) {
    const DataFolderInputs in = tripdesk::app::data_folder_inputs("");
    EXPECT_EQ(in.program_folder, std::string(TRIPDESK_BIN_DIR) + "/");
    EXPECT_FALSE(in.installed);
}

}  // namespace
