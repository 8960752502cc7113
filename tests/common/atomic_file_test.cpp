/*
 * Checks the atomic-write helpers and folder creation inside a temporary folder. An AtomicFile
 * leaves its target as it was until commit and leaves no extra file either way;
 * write_file_atomically gives new files a mode from the umask, or exactly the mode passed.
 * Failures come as IoError carrying the system's message, and the folder helpers make whole chains
 * of folders or name the path they could not make.
 */
#include "common/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "common/file_system.h"
#include "common/io_error.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using namespace tripdesk;
using tripdesk::testing::TempFolder;

TEST(AtomicFile, ReplacesTargetOnlyOnCommit) {
    TempFolder dir;
    const std::string target = dir.file("out.txt");
    // The target has to exist first, so that leaving it unchanged can be seen.
    write_file_atomically(target, "old");
    {
        AtomicFile f(target);
        f.write("new content");
        EXPECT_EQ(read_whole_file(target), "old");  // untouched until commit
    }  // destroyed without commit: the old file stays, no temporary is left
    EXPECT_EQ(read_whole_file(target), "old");
    // A single entry in the folder means the uncommitted object removed its temporary when
    // destroyed.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);

    AtomicFile f(target);
    f.write("new content");
    f.commit();
    EXPECT_EQ(read_whole_file(target), "new content");
    // Still a single entry after commit: the new content took the target's place rather than
    // staying as a second file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// An output gets 0666 less the user's umask, as any file a program creates;
// a mode given (the settings file's 0600) is kept exactly, whatever the umask.
TEST(AtomicFile, NewFilesFollowTheUmaskAndAGivenModeIsKept) {
    TempFolder dir;
    const std::string output = dir.file("out.txt");
    const std::string secret = dir.file("secret.ini");
    auto mode_of = [](const std::string& path) {
        struct stat st {};
        EXPECT_EQ(::stat(path.c_str(), &st), 0);
        return st.st_mode & 0777;
    };
    // For mask 027 the output gets 0666 & ~027 = 0640 and for 0 the full 0666, while the secret
    // stays 0600 under every mask.
    for (const mode_t mask : {022, 027, 002, 077, 0}) {
        // The old mask is put back straight after both writes, so the rest of the process keeps
        // its own; the modes are read afterwards because they were fixed when the files were made.
        const mode_t old_mask = ::umask(mask);
        write_file_atomically(output, "x");
        write_file_atomically(secret, "x", 0600);
        ::umask(old_mask);
        EXPECT_EQ(mode_of(output), 0666u & ~mask) << std::oct << mask;
        EXPECT_EQ(mode_of(secret), 0600u) << std::oct << mask;
    }
}

TEST(AtomicFile, MissingFolderIsAnIoErrorWithTheSystemMessage) {
    try {
        write_file_atomically("/nonexistent-folder-xyz/out.txt", "x");
        FAIL() << "no error";
    } catch (const IoError& e) {
        EXPECT_NE(std::string(e.what()).find("No such file or directory"), std::string::npos) << e.what();
    }
    EXPECT_THROW(read_whole_file("/nonexistent-folder-xyz/in.txt"), IoError);
}

TEST(CreateFolders, MakesEveryMissingParentAndNamesThePathWhenItCannot) {
    const TempFolder folder;
    const fs::path dir = folder.path();
    const std::string nested = (dir / "home" / "_HTML_files" / "2009").string();
    create_parent_folder(nested + "/stops.CSV");
    EXPECT_TRUE(is_folder(nested));
    create_folders(nested);  // there already: nothing to do

    write_file_atomically((dir / "plain").string(), "a file, not a folder");
    // A path below a regular file can never be made; the IoError message has to begin with that
    // path and ": ".
    const std::string blocked = (dir / "plain" / "sub").string();
    try {
        create_folders(blocked);
        FAIL() << "no error";
    } catch (const IoError& e) {
        EXPECT_EQ(std::string(e.what()).rfind(blocked + ": ", 0), 0u) << e.what();
    }
    // try_create_folders reports the same failure as false instead of throwing.
    EXPECT_FALSE(try_create_folders(blocked));
    EXPECT_TRUE(try_create_folders((dir / "offered" / "here").string()));
    EXPECT_TRUE(is_folder((dir / "offered" / "here").string()));
}
