// `tripdesk image save` run as a program.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/image_info.h"
#include "card_fixture.h"
#include "support/run_program.h"

using tripdesk::testing::TempFolder;
namespace fs = std::filesystem;

namespace {

using RunResult = tripdesk::testing::CommandRun;

// `tripdesk --home HOME ARGS...`
RunResult run_tripdesk(const std::string& home, std::vector<std::string> args) {
    // Puts the data folder option first, so each run uses the test's own temporary home and not
    // the user's. The vector comes in by value, so the caller's list stays as it was.
    args.insert(args.begin(), {"--home", home});
    return tripdesk::testing::run_tripdesk(args);
}

}  // namespace

TEST(ImageCommand, SavesTheCardIntoTheDataFolderAndPrintsWhere) {
    TempFolder card, home;
    tripdesk::testing::make_card(card);
    // Puts a 64-byte EEPROM.BIN of 0xFF bytes on the card, so the test can check that it is copied
    // along with the day files.
    tripdesk::write_file_atomically(card.file("EEPROM.BIN"), std::string(64, '\xff'));
    const RunResult r = run_tripdesk(home.path(), {"image", "save", card.path()});
    EXPECT_EQ(r.status, 0) << r.err;
    // The image folder is named after the card's vehicle label and sits under HOME followed by
    // "_images/". home.path() is joined to it with no separator added.
    const std::string image = home.path() + "_images/BA-123AB/";
    EXPECT_EQ(r.out, image + "\n");
    // Day files are copied whatever the case of their extension, and so is EEPROM.BIN; _image.inf
    // is written as well. The card's 050309.TXT must not be copied.
    for (const char* name : {"010309.GPS", "050309.gps", "150309.GPS", "020409.GPS", "EEPROM.BIN", "_image.inf"})
        EXPECT_TRUE(fs::is_regular_file(image + name)) << name;
    EXPECT_FALSE(fs::exists(image + "050309.TXT"));
    // The info file read back from the image records the card's file system as FAT.
    EXPECT_EQ(tripdesk::app::ReadVirtInfo(image).labels->file_system, "FAT");

    // --label names the image; a label that would leave "_images" cannot.
    const RunResult other = run_tripdesk(home.path(), {"image", "save", card.path(), "--label", "../../x"});
    EXPECT_EQ(other.status, 0) << other.err;
    // The printed path must start with HOME followed by "_images/", whatever the label holds.
    ASSERT_EQ(other.out.rfind(home.path() + "_images/", 0), 0u) << other.out;
    // Searching starts at size + 8, just past "_images/". The output ends in "/\n", so the first
    // '/' found must be the trailing one at size - 2. That means the label became a single folder
    // name that stays inside _images.
    EXPECT_EQ(other.out.find('/', home.path().size() + 8), other.out.size() - 2) << other.out;
}

TEST(ImageCommand, FailedCopiesAreListedWithStatusOne) {
    TempFolder card, home;
    tripdesk::testing::make_card(card);
    // A folder stands where 150309.GPS would be copied, so that copy alone fails.
    fs::create_directories(home.path() + "_images/BA-123AB/150309.GPS/inner");
    const RunResult r = run_tripdesk(home.path(), {"image", "save", card.path()});
    EXPECT_EQ(r.status, 1);
    // A failed save prints no image path on stdout. The failing source file is named on stderr,
    // and the other day files are still copied.
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_NE(r.err.find(card.path() + "150309.GPS: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("neuložené súbory: 1"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::is_regular_file(home.path() + "_images/BA-123AB/010309.GPS"));
}

TEST(ImageCommand, MissingCardAndUsage) {
    TempFolder home;
    // A card path that does not exist fails with status 1 and makes no _images folder.
    const RunResult missing = run_tripdesk(home.path(), {"image", "save", home.path() + "gone"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("nieje dostupná"), std::string::npos) << missing.err;
    EXPECT_FALSE(fs::exists(home.path() + "_images"));
    // "image" with no subcommand, or "save" with no card, is a usage error with status 2.
    EXPECT_EQ(run_tripdesk(home.path(), {"image"}).status, 2);
    EXPECT_EQ(run_tripdesk(home.path(), {"image", "save"}).status, 2);
}
