/*
 * Tests the label file kept beside a card image. write_image_info stores five volume labels in
 * _image.inf, one per line with CRLF endings. ReadVirtInfo reports whether the folder exists and,
 * when the file is there, its parsed labels, and parse_image_info leaves absent lines empty. It
 * also checks safe_name, which turns a label into text usable as a file or folder name.
 */
#include "app/image_info.h"

#include <gtest/gtest.h>

#include "common/atomic_file.h"
#include "common/file_system.h"
#include "common/io_error.h"
#include "settings/safe_name.h"
#include "support/temp_folder.h"

using namespace tripdesk;
using namespace tripdesk::app;
using tripdesk::testing::TempFolder;

TEST(ImageInfo, WriteAndReadBack) {
    TempFolder dir;
    const VolumeLabels v{"BA-123AB", "1,234 KB", "1.95 GB", "-1234567890", "FAT32"};
    // The file must be byte for byte the five labels in order, each followed by CRLF.
    write_image_info(dir.path(), v);
    EXPECT_EQ(read_whole_file(dir.file("_image.inf")), "BA-123AB\r\n1,234 KB\r\n1.95 GB\r\n-1234567890\r\nFAT32\r\n");
    const VirtInfo info = ReadVirtInfo(dir.path());
    EXPECT_TRUE(info.exists);
    ASSERT_TRUE(info.labels);
    EXPECT_EQ(*info.labels, v);
}

TEST(ImageInfo, ShortForeignAndMissingFiles) {
    // Short input leaves the later fields empty, and an empty input gives default labels, which
    // vehicle_label shows as NO_CARID.
    EXPECT_EQ(parse_image_info("BA-1\nfree"), (VolumeLabels{"BA-1", "free", "", "", ""}));
    EXPECT_EQ(parse_image_info("\x8E" "A-1\r\r\n\n"), (VolumeLabels{"ŽA-1", "", "", "", ""}));
    EXPECT_EQ(parse_image_info(""), VolumeLabels{});
    EXPECT_EQ(vehicle_label(parse_image_info("")), "NO_CARID");

    TempFolder dir;
    const VirtInfo no_file = ReadVirtInfo(dir.path());
    // An existing folder without the file gives exists true but no labels.
    EXPECT_TRUE(no_file.exists);
    EXPECT_FALSE(no_file.labels);
    // The file is found even when its name is written in upper case.
    write_file_atomically(dir.file("_IMAGE.INF"), "ZA-999XY\r\n");
    EXPECT_EQ(ReadVirtInfo(dir.path()).labels->label, "ZA-999XY");

    // A missing folder or an empty path gives exists false, and writing into a missing folder
    // throws IoError.
    EXPECT_FALSE(ReadVirtInfo(dir.file("gone")).exists);
    EXPECT_FALSE(ReadVirtInfo("").exists);
    EXPECT_THROW(write_image_info(dir.file("gone"), VolumeLabels{}), IoError);
}

TEST(SafeName, KeepsPlatesAndDefusesTheRest) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"BA-123AB", "BA-123AB"}, {"NO_CARID", "NO_CARID"}, {"ŽA 12-Č", "ŽA 12-Č"}, {"..", "_"},
        {".", "_"},               {"", "_"},                {"a/b\\c", "a_b_c"},  {"x\r\nBcc: y", "x__Bcc_ y"},
        {"name. ", "name"},       {"C:*?<>|\"", "C_______"},
    };
    // Slashes, control characters and characters such as : * ? < > | and the double quote each
    // become one underscore, trailing dots and spaces are cut, and a name that is empty or only
    // dots becomes '_'. Letters outside ASCII stay. For example, x\r\nBcc: y gives x__Bcc_ y.
    for (const auto& c : cases) EXPECT_EQ(safe_name(c.in), c.out) << c.in;
}
