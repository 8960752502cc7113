#include "common/com_port_path.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tripdesk {
namespace {

TEST(ComPortPath, DefaultMappingAndPortFolder) {
    struct Case {
        int com;
        const char* path;
    };
    const Case defaults[] = {
        {0, ""},           {1, "/dev/ttyS0"},       {32, "/dev/ttyS31"},     {33, "/dev/ttyUSB0"},
        {64, "/dev/ttyUSB31"}, {65, "/dev/ttyACM0"}, {96, "/dev/ttyACM31"}, {97, ""},
        {kLastSearchedCom, ""}, {-1, ""},
    };
    ::unsetenv("DLR4470_PORT_DIR");
    for (const Case& c : defaults) EXPECT_EQ(com_port_path(c.com), c.path) << c.com;

    // A port folder names every number the search tries, COM0 included.
    ::setenv("DLR4470_PORT_DIR", "/tmp/ports", 1);
    EXPECT_EQ(com_port_path(0), "/tmp/ports/COM0");
    EXPECT_EQ(com_port_path(kLastSearchedCom), "/tmp/ports/COM256");
    EXPECT_EQ(com_port_path(-1), "");
    // A folder given with its trailing "/" names the same files.
    ::setenv("DLR4470_PORT_DIR", "/tmp/ports/", 1);
    EXPECT_EQ(com_port_path(5), "/tmp/ports/COM5");
    ::unsetenv("DLR4470_PORT_DIR");
}

}  // namespace
}  // namespace tripdesk
