/*
 * Tests the firmware rules that need no tracker. These are the label and pack read from a file
 * name, the pack a hardware code maps to, and which image packs suit which device pack. They also
 * cover the 132-byte page frame with its checksum, reply trimming, and load_firmware_image on edge
 * sizes and on paths that are no regular file. The loader tests share a fixture that writes a
 * patterned file into a temporary folder and records the log lines and progress events.
 */
#include <gtest/gtest.h>

#include "common/io_error.h"
#include "device/firmware_compat.h"
#include "device/firmware_image.h"
#include "device/firmware_update.h"
#include "support/files.h"
#include "support/recording_progress.h"
#include "support/temp_folder.h"

namespace tripdesk::device {
namespace {

TEST(FirmwareName, LabelAndPackFromName) {
    struct Case {
        const char* name;
        const char* label;
        const char* pack;
    };
    // The label is up to four characters after the first "_FW". The pack letter is the fourth of
    // those, and it is left empty when the name is too short.
    const Case cases[] = {
        {"M7_FWHG1C.BIN", "HG1C", "PACK_C"},
        {"tracker_FW2209A_x.BIN", "2209", "PACK_9"},
        {"A_FWAB_FWCD.BIN", "AB_F", "PACK_F"},  // the first "_FW" counts
        // Without "_FW": characters 3 to 6, pack letter the sixth character.
        {"XYABCDEF.BIN", "ABCD", "PACK_D"},
        {"AB_FWxy", "xy", "PACK_"},  // too short for a pack letter
        {"ab", "", "PACK_"},
    };
    for (const Case& c : cases) {
        const FirmwareName n = firmware_name_info(c.name);
        EXPECT_EQ(n.label, c.label) << c.name;
        EXPECT_EQ(n.pack, c.pack) << c.name;
    }
}

TEST(FirmwareCompat, DevicePackByHardwareCode) {
    for (const char* code : {"HC00", "HC10", "HD00", "HE00", "HE10"}) EXPECT_EQ(device_pack(code), "PACK_A") << code;
    for (const char* code : {"HG00", "HG10"}) EXPECT_EQ(device_pack(code), "PACK_B") << code;
    // Lower case, three-character, empty and unlisted codes all give "[NONE]". Only the exact
    // codes above map to a pack.
    for (const char* code : {"HG20", "hg10", "HG1", "", "????"}) EXPECT_EQ(device_pack(code), "[NONE]") << code;
}

TEST(FirmwareCompat, ImageSuitsDevice) {
    EXPECT_TRUE(image_suits_device("PACK_A", "PACK_A"));
    EXPECT_TRUE(image_suits_device("PACK_B", "PACK_B"));
    // PACK_C images suit both device packs. A "[NONE]" device accepts no image, even a "[NONE]"
    // one.
    EXPECT_TRUE(image_suits_device("PACK_C", "PACK_A"));
    EXPECT_TRUE(image_suits_device("PACK_C", "PACK_B"));
    EXPECT_FALSE(image_suits_device("PACK_A", "PACK_B"));
    EXPECT_FALSE(image_suits_device("PACK_B", "PACK_A"));
    EXPECT_FALSE(image_suits_device("PACK_C", "[NONE]"));
    EXPECT_FALSE(image_suits_device("[NONE]", "[NONE]"));
}

TEST(PageFrame, SequenceBytesAndChecksum) {
    std::string data(128, '\0');
    for (int i = 0; i < 128; ++i) data[i] = static_cast<char>(i);
    const std::string frame = page_frame(255, data);
    // Three header bytes, 128 data bytes and one checksum byte make 132. The checksum covers the
    // header bytes as well as the data.
    ASSERT_EQ(frame.size(), 132u);
    EXPECT_EQ(static_cast<unsigned char>(frame[0]), 0x01);
    EXPECT_EQ(static_cast<unsigned char>(frame[1]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(frame[2]), 0x00);  // (1 + 255) mod 256
    // 1 + 255 + 0 + (0 + ... + 127) = 256 + 8128 = 8384, mod 256 = 192.
    EXPECT_EQ(static_cast<unsigned char>(frame[131]), 192);
    EXPECT_EQ(frame.substr(3, 128), data);
}

TEST(TrimReply, DropsBlanksAndControlCharacters) {
    // Line ends, spaces and the 0x01 byte around the text go, and the inner text stays. A reply of
    // only a line end trims to empty.
    EXPECT_EQ(trim_reply("\r\n SN:1 \x01\r\n"), "SN:1");
    EXPECT_EQ(trim_reply("\r\n"), "");
}

using testing::RecordingProgress;

class FirmwareImageLoad : public ::testing::Test {
protected:
    std::string write_image(size_t size) {
        std::string bytes(size, '\0');
        // Each 128-byte step shifts the pattern by 128 * 7 mod 256 = 128, so neighbouring pages
        // differ. A page copied from the wrong neighbour would not compare equal.
        for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + 3) & 0xFF);
        testing::write_file(path_, bytes);
        return bytes;
    }

    testing::TempFolder folder_;
    // The name gives label HG1C and pack PACK_C.
    std::string path_ = folder_.file("M7_FWHG1C.BIN");
    FirmwareImage image_;
    LineLog log_;
    RecordingProgress progress_;
};

TEST_F(FirmwareImageLoad, OneKilobyteIsRefused) {
    // The image starts loaded, so the test shows that a refused file also drops the previous
    // image.
    image_.assign(std::string(2000, 'x'));  // a previous image is forgotten
    write_image(1024);
    // 1024 bytes fills eight pages exactly yet is refused, while the next test shows 1025 is
    // accepted.
    EXPECT_FALSE(load_firmware_image(path_, image_, log_, progress_));
    EXPECT_FALSE(image_.loaded());
    EXPECT_EQ(log_.lines(), std::vector<std::string>{" - invalid firmware binary !!!"});
    // Progress returns to 0 even when the file is refused.
    EXPECT_EQ(progress_.events.back(), "pos 0");
}

TEST_F(FirmwareImageLoad, OneByteMoreLoadsNinePagesFilledWithFF) {
    const std::string bytes = write_image(1025);
    ASSERT_TRUE(load_firmware_image(path_, image_, log_, progress_));
    EXPECT_EQ(image_.size(), 1025u);
    // 8 * 128 = 1024, so byte 1024 starts a ninth page and 127 bytes of 0xFF fill it. Pages are
    // numbered from 1.
    EXPECT_EQ(image_.page_count(), 9);
    EXPECT_EQ(image_.page(1), bytes.substr(0, 128));
    EXPECT_EQ(image_.page(9), bytes.substr(1024, 1) + std::string(127, '\xFF'));
    EXPECT_EQ(log_.lines(), (std::vector<std::string>{" - buffering binary image ... OK",
                                                      " - 9 pages succesfully loaded ..."}));
    // Progress at byte 0 and every multiple of 1025 / 10 = 102, then back to 0.
    std::vector<std::string> expected{"max 1025"};
    // 1025 / 10 = 102 in integer division, so the loop yields 0, 102, ..., 1020. That is eleven
    // positions, each followed by a 10 ms pause.
    for (int i = 0; i <= 1020; i += 102) {
        expected.push_back("pos " + std::to_string(i));
        expected.push_back("pause 10");
    }
    expected.push_back("pos 0");
    EXPECT_EQ(progress_.events, expected);
}

TEST_F(FirmwareImageLoad, LargestAddressableImageLoadsAndOneByteMoreIsRefused) {
    // 255 pages of 128 bytes is 32640 bytes, as the refusal text for 32641 bytes shows.
    const std::string bytes = write_image(kMaxImageSize);
    ASSERT_TRUE(load_firmware_image(path_, image_, log_, progress_));
    EXPECT_EQ(image_.page_count(), 255);
    // Page 255 starts at 254 * 128 = 32512 and is full, so it has no 0xFF padding.
    EXPECT_EQ(image_.page(255), bytes.substr(254 * 128));

    // A fresh log means the assertion sees only the refusal line, not the lines of the successful
    // load before it.
    LineLog refused;
    write_image(kMaxImageSize + 1);
    EXPECT_FALSE(load_firmware_image(path_, image_, refused, progress_));
    EXPECT_FALSE(image_.loaded());
    ASSERT_EQ(refused.lines().size(), 1u);
    EXPECT_EQ(refused.lines()[0], " - firmware binary too large (32641 bytes, at most 255 pages of 128 bytes) !!!");
}

// Judged before anything is read: a folder or a device is no image (a device
// such as /dev/zero would never end), and a file far beyond the largest image
// is refused by its size alone.
TEST_F(FirmwareImageLoad, FilesThatAreNoImageAreRefusedUnread) {
    const std::string folder = path_ + ".folder";
    const std::string huge = path_ + ".huge";
    std::filesystem::create_directory(folder);
    std::ofstream(huge).close();
    std::filesystem::resize_file(huge, std::uintmax_t{1} << 30);  // sparse: costs no disk
    struct Case {
        std::string path;
        const char* line;
    };
    // The folder and the character device are not regular files. The huge file is refused by its
    // size, 1 << 30 = 1073741824, which appears in the message.
    const Case cases[] = {
        {folder, " - invalid firmware binary !!!"},
        {"/dev/zero", " - invalid firmware binary !!!"},
        {huge, " - firmware binary too large (1073741824 bytes, at most 255 pages of 128 bytes) !!!"},
    };
    for (const Case& c : cases) {
        // The image is reloaded on each pass so every case shows the old image being dropped.
        image_.assign(std::string(2000, 'x'));
        LineLog log;
        EXPECT_FALSE(load_firmware_image(c.path, image_, log, progress_)) << c.path;
        EXPECT_FALSE(image_.loaded()) << c.path;
        EXPECT_EQ(log.lines(), std::vector<std::string>{c.line}) << c.path;
    }
    std::filesystem::remove(folder);
    std::filesystem::remove(huge);
}

TEST_F(FirmwareImageLoad, UnreadableFileThrowsAndLeavesNoImage) {
    image_.assign(std::string(2000, 'x'));
    // An unreadable path throws IoError instead of returning false, and still leaves no image
    // loaded.
    EXPECT_THROW(load_firmware_image(path_ + ".missing", image_, log_, progress_), IoError);
    EXPECT_FALSE(image_.loaded());
}

}  // namespace
}  // namespace tripdesk::device
