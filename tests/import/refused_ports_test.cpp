// The ports a logger search could not open because the system refused them
// to the user, with a port folder of the test's own.
#include "import/refused_ports.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "support/fake_system_root.h"
#include "support/logger_sim.h"
#include "support/refused_port.h"
#include "support/temp_folder.h"

namespace tripdesk::import {
namespace {

using tripdesk::testing::TempFolder;
using tripdesk::testing::use_empty_port_folder;
using tripdesk::test_support::FakeSystemRoot;
using tripdesk::test_support::PseudoTerminal;
using tripdesk::test_support::RefusedPort;
using tripdesk::test_support::RefusedUser;

TEST(RefusedLoggerPorts, NamesEveryRefusedPortTheSearchWouldOpenWithTheSystemsReason) {
    TempFolder ports;
    ASSERT_EQ(::chmod(ports.path().c_str(), 0755), 0);  // the refused user looks inside
    use_empty_port_folder(ports);
    FakeSystemRoot root;
    EXPECT_EQ(refused_logger_ports(root.path()), "");  // nothing there, nothing refused

    RefusedPort first;
    RefusedPort second;
    RefusedPort console;
    PseudoTerminal open;
    ASSERT_EQ(::chmod(open.path().c_str(), 0666), 0);
    std::filesystem::create_symlink(first.path(), ports.file("COM2"));
    std::filesystem::create_symlink(open.path(), ports.file("COM4"));
    std::filesystem::create_symlink(second.path(), ports.file("COM17"));
    // The search never opens the console, so its refusal is no reason.
    std::filesystem::create_symlink(console.path(), ports.file("COM9"));
    root.add_proc_console("ttyS0", FakeSystemRoot::number_of(console.path()));

    std::string refused;
    {
        RefusedUser as_user;
        refused = refused_logger_ports(root.path());
    }
    EXPECT_EQ(refused, ports.file("COM2") + ", " + ports.file("COM17") + ": " + std::strerror(EACCES));
}

}  // namespace
}  // namespace tripdesk::import
