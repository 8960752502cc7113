/*
 * Checks how the command line builds its settings: load_command_settings reads the ini file from
 * the data folder, or the file the ini option names, and then applies each SECTION.key=value
 * override from GlobalOptions::settings on top of it. Overrides match section and key without
 * regard to case, and they can add keys to list sections or fill sections the file lacks. A
 * missing file gives defaults. A malformed name or value raises UsageError. The file on disk is
 * only read, never changed.
 */
#include "cli/cli_settings.h"

#include <gtest/gtest.h>

#include "common/atomic_file.h"
#include "common/file_system.h"
#include "support/temp_folder.h"

using tripdesk::cli::GlobalOptions;
using tripdesk::cli::load_command_settings;
using tripdesk::cli::UsageError;

namespace {

TEST(CliSettings, ReadsTheDataFolderFileAndAppliesOverrides) {
    tripdesk::testing::TempFolder home;
    tripdesk::write_file_atomically(home.file("MARVEK7_tripdesk.ini"),
                                    "[FRM_MAIN]\nKoeficient=1.5\nForce20byte=1\n"
                                    "[FRM_SETEXP]\nResolutionKJ=100\n"
                                    "[CAR_LIST]\n0000000001=BA-1,Fabia\n");
    GlobalOptions global;
    global.home = home.path();
    // The first name is all lower case yet still sets FRM_SETEXP.ResolutionKJ from the file's 100
    // to 300. CAR_LIST.0000000002 adds a second car beside the file's one, and CAS_OKNO, absent
    // from the file, is read back from the raw ini below.
    global.settings = {{"frm_setexp.resolutionkj", "300"},
                       {"FRM_MAIN.Force20byte", "0"},
                       {"CAR_LIST.0000000002", "KE-2,Octavia"},
                       {"CAS_OKNO.rano", "06:00:00 09:00:00"}};
    const auto cs = load_command_settings(global);
    EXPECT_EQ(cs.data_folder, home.path());
    EXPECT_EQ(cs.ini_path, home.file("MARVEK7_tripdesk.ini"));
    EXPECT_EQ(cs.settings.frm_main.Koeficient, 1.5);
    EXPECT_FALSE(cs.settings.frm_main.Force20byte);
    EXPECT_EQ(cs.settings.frm_setexp.ResolutionKJ, 300);
    // key_names keeps the file's key first and the override's key after it.
    EXPECT_EQ(cs.ini.key_names("CAR_LIST"), (std::vector<std::string>{"0000000001", "0000000002"}));
    EXPECT_EQ(cs.ini.get("CAS_OKNO", "rano"), "06:00:00 09:00:00");
    // The command line never writes the file.
    EXPECT_EQ(tripdesk::read_whole_file(cs.ini_path).find("300"), std::string::npos);
}

// The ini option picks only the settings file: my.ini in another folder supplies Language=2, while
// data_folder still equals the home folder.
TEST(CliSettings, IniOptionNamesTheFile) {
    tripdesk::testing::TempFolder home, other;
    tripdesk::write_file_atomically(other.file("my.ini"), "[FRM_SETPRG]\nLanguage=2\n");
    GlobalOptions global;
    global.home = home.path();
    global.ini = other.file("my.ini");
    const auto cs = load_command_settings(global);
    EXPECT_EQ(cs.settings.frm_setprg.Language, 2);
    EXPECT_EQ(cs.data_folder, home.path());
}

// With no ini file in the home folder, loading does not fail and each field keeps its built-in
// value, such as ResolutionKML 50 and mail Port 25.
TEST(CliSettings, MissingFileGivesDefaults) {
    tripdesk::testing::TempFolder home;
    GlobalOptions global;
    global.home = home.path();
    const auto cs = load_command_settings(global);
    EXPECT_EQ(cs.settings.frm_setexp.ResolutionKML, 50);
    EXPECT_EQ(cs.settings.email.Port, 25);
}

TEST(CliSettings, BadOverridesAreUsageErrors) {
    tripdesk::testing::TempFolder home;
    // A name needs a section before the dot and a key after it, so NOKEY, .Key and the bracketed
    // [X].Key are refused. So are values that do not parse as the field's type, such as 1,5 for a
    // float or yes for an integer flag.
    const std::pair<const char*, const char*> bad[] = {
        {"FRM_MAIN.Koeficent", "1"},         // misspelt key of a known section
        {"FRM_MAIN.Koeficient", "1,5"},      // not a float
        {"FRM_SETEXP.ResolutionKJ", "many"}, // not an integer
        {"FRM_MAIN.Administrator", "yes"},   // booleans are integers
        {"FRM_MAIN.CalenSelDate", "tomorrow"},
        {"NOKEY", "1"},
        {".Key", "1"},
        {"[X].Key", "1"},
    };
    // Each bad pair gets a fresh GlobalOptions holding only that override, so one throwing entry
    // cannot hide another, and the streamed name=value labels any failure.
    for (const auto& [name, value] : bad) {
        GlobalOptions global;
        global.home = home.path();
        global.settings = {{name, value}};
        EXPECT_THROW(load_command_settings(global), UsageError) << name << "=" << value;
    }
}

}  // namespace
