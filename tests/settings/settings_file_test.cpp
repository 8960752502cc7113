/*
 * Tests reading and writing the settings file through `load_settings_file` and
 * `save_settings_file`. Each call takes a predicate that says whether a path lies on a read-only
 * volume. The tests check that a missing file gives defaults and is created with owner-only
 * permissions on save, and that save keeps lines added to the file after load. On a read-only
 * volume the file is neither read nor changed.
 */
#include "settings/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/atomic_file.h"
#include "common/file_system.h"
#include "support/temp_folder.h"

using namespace tripdesk::app;

namespace {

// The predicates answer whether the given path is on a read-only volume, so `writable` answers
// false for every path and `read_only` answers true.
const auto writable = [](const std::string&) { return false; };
const auto read_only = [](const std::string&) { return true; };

TEST(SettingsFile, MissingFileGivesDefaultsAndExitCreatesIt) {
    tripdesk::testing::TempFolder dir;
    const std::string path = dir.file(kSettingsFileName);
    // With no file on disk, load yields the values of `default_settings`, for example ResolutionKJ
    // 250, and an ini with no FRM_MAIN section.
    const LoadedSettings loaded = load_settings_file(path, default_settings("/h"), writable);
    EXPECT_EQ(loaded.settings.frm_setexp.ResolutionKJ, 250);
    EXPECT_FALSE(loaded.ini.has_section("FRM_MAIN"));
    ASSERT_TRUE(save_settings_file(path, loaded.settings, writable));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // Only the permission bits are compared; 0600 is read and write for the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const IniFile written = IniFile::load(path);
    EXPECT_EQ(written.get("FRM_SETEXP", "ResolutionKJ"), "250");
    // Save writes no Administrator key into a file that had none.
    EXPECT_FALSE(written.get("FRM_MAIN", "Administrator").has_value());
}

TEST(SettingsFile, ExitKeepsLinesAddedWhileTheProgramRan) {
    tripdesk::testing::TempFolder dir;
    const std::string path = dir.file(kSettingsFileName);
    tripdesk::write_file_atomically(path, "[FRM_SETEXP]\nResolutionKJ=100\n");
    LoadedSettings loaded = load_settings_file(path, default_settings("/h"), writable);
    EXPECT_EQ(loaded.settings.frm_setexp.ResolutionKJ, 100);
    // The user edits the file by hand while the program runs.
    tripdesk::write_file_atomically(path, "[FRM_SETEXP]\nResolutionKJ=100\n[CAS_OKNO]\nrano=06:00:00 09:00:00\n");
    loaded.settings.frm_setexp.ResolutionKJ = 300;
    // Save merges into the file as it stands on disk now, so the CAS_OKNO line written after load
    // survives beside the in-memory ResolutionKJ of 300.
    ASSERT_TRUE(save_settings_file(path, loaded.settings, writable));
    const IniFile written = IniFile::load(path);
    EXPECT_EQ(written.get("FRM_SETEXP", "ResolutionKJ"), "300");
    EXPECT_EQ(written.get("CAS_OKNO", "rano"), "06:00:00 09:00:00");
}

TEST(SettingsFile, ReadOnlyVolumeIsNeitherReadNorWritten) {
    tripdesk::testing::TempFolder dir;
    const std::string path = dir.file(kSettingsFileName);
    const std::string content = "[FRM_SETEXP]\nResolutionKJ=100\n";
    tripdesk::write_file_atomically(path, content);
    // On a read-only volume the file's ResolutionKJ=100 is ignored and the default 250 is kept.
    const LoadedSettings loaded = load_settings_file(path, default_settings("/h"), read_only);
    EXPECT_TRUE(loaded.read_only_volume);
    EXPECT_EQ(loaded.settings.frm_setexp.ResolutionKJ, 250);
    Settings changed = loaded.settings;
    changed.frm_setexp.ResolutionKJ = 5;
    // Save refuses, returns false, and leaves the file's bytes exactly as they were.
    EXPECT_FALSE(save_settings_file(path, changed, read_only));
    EXPECT_EQ(tripdesk::read_whole_file(path), content);
}

TEST(SettingsFile, ReadOnlyVolumeTestSeesThisFolderWritable) {
    tripdesk::testing::TempFolder dir;
    // The predicate actually used for the check must report the temporary folder as writable.
    EXPECT_FALSE(on_read_only_volume(dir.file(kSettingsFileName)));
}

}  // namespace
