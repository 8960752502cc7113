/*
 * Tests how removable and network drives are found and described. The mount table text is parsed
 * into entries and filtered by file-system type. udev name escapes, volume ids and file-system
 * names are turned into the strings shown, and sizes are formatted by magnitude. ReadDiskInfo is
 * driven through a one-volume fake source and, through make_system_volume_source, over a built
 * /sys and /dev/disk tree. Day-file listing on a card folder is covered too.
 */
#include "app/volumes.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "track/day_file_names.h"
#include "common/atomic_file.h"
#include "support/files.h"
#include "support/temp_folder.h"

using namespace tripdesk::app;
using tripdesk::testing::TempFolder;
namespace fs = std::filesystem;

namespace {

// Every kind of line the kernel writes: optional fields, escaped blanks,
// network file systems, a line cut short.
constexpr const char* kMountinfo =
    "27 1 254:0 / / rw,relatime - ext4 /dev/vda rw\n"
    "22 27 0:21 / /sys rw,relatime shared:7 - sysfs sysfs rw\n"
    "90 27 8:17 / /media/jan/MY\\040CARD rw,nosuid shared:40 master:1 - vfat /dev/sdb1 rw,fmask=0022\n"
    "91 27 0:50 / /mnt/nas rw - nfs4 nas:/export rw,vers=4.2\n"
    "92 27 0:51 / /mnt/share rw - cifs //server/share rw\n"
    "93 27 0:52 / /home/jan/remote rw - fuse.sshfs jan@host: rw\n"
    "94 27 0:53 / /mnt/broken rw\n";

}  // namespace

// Seven lines give six entries: the last line has no " - " separator or fields after it and is
// dropped. The optional fields before the separator (shared:40 master:1) are skipped, so the
// file-system type and source come from after the separator.
TEST(Mountinfo, ParsesFieldsEscapesAndOptionalFields) {
    const auto mounts = parse_mountinfo(kMountinfo);
    ASSERT_EQ(mounts.size(), 6u);
    EXPECT_EQ(mounts[0].mount_point, "/");
    EXPECT_EQ(mounts[1].fs_type, "sysfs");
    const MountEntry& card = mounts[2];
    EXPECT_EQ(card.major, 8u);
    EXPECT_EQ(card.minor, 17u);
    // The kernel's \040 escape in the mount point is decoded to a blank.
    EXPECT_EQ(card.mount_point, "/media/jan/MY CARD");
    EXPECT_EQ(card.fs_type, "vfat");
    EXPECT_EQ(card.source, "/dev/sdb1");
    EXPECT_EQ(mounts[3].fs_type, "nfs4");
    EXPECT_EQ(mounts[3].source, "nas:/export");
    // Index 5 is the sshfs line, because the cut-short line is last and is gone.
    EXPECT_EQ(mounts[5].mount_point, "/home/jan/remote");
}

TEST(Mountinfo, NetworkFileSystems) {
    // fuse.sshfs counts as a network file system, while fuse and fuseblk do not; nfsd does not
    // either, so the test is not a plain prefix match on "nfs".
    for (const char* t : {"nfs", "nfs4", "cifs", "smb3", "smbfs", "fuse.sshfs"}) EXPECT_TRUE(is_network_file_system(t)) << t;
    for (const char* t : {"vfat", "ext4", "fuse", "fuseblk", "tmpfs", "nfsd"}) EXPECT_FALSE(is_network_file_system(t)) << t;
}

TEST(VolumeNames, UdevEscapesAndSerials) {
    EXPECT_EQ(decode_udev_name("BA-123AB"), "BA-123AB");
    EXPECT_EQ(decode_udev_name("MY\\x20CARD"), "MY CARD");
    // \x needs two hex digits: "\x2f" becomes '/', while "\xzz" and the one-digit "\x2" at the end
    // are kept as written.
    EXPECT_EQ(decode_udev_name("a\\x2fb\\xzz"), "a/b\\xzz");  // a bad escape stays as it is
    EXPECT_EQ(decode_udev_name("end\\x2"), "end\\x2");

    // A XXXX-XXXX id is read as one 32-bit hex number, in either letter case.
    EXPECT_EQ(serial_from_uuid("1A2B-3C4D"), 0x1A2B3C4D);
    // 0xC0DEF00D is 3,235,835,917; minus 2^32 this gives -1,059,131,379.
    EXPECT_EQ(serial_from_uuid("c0de-f00d"), -1059131379);  // above 2^31: negative, as a signed 32-bit number
    EXPECT_EQ(serial_from_uuid("FFFF-FFFF"), -1);
    EXPECT_EQ(serial_from_uuid("0123456789ABCDEF"), static_cast<int32_t>(0x89ABCDEF));  // NTFS: its low half
    // A 36-character UUID and an id with a non-hex digit give no serial at all.
    EXPECT_EQ(serial_from_uuid("3f6c2a4e-1b8d-4c5e-9a7f-0e2d4b6c8a10"), std::nullopt);
    EXPECT_EQ(serial_from_uuid("1A2B-3C4G"), std::nullopt);

    // Known kernel types get a display name; any other type is shown unchanged.
    EXPECT_EQ(shown_file_system("vfat"), "FAT");
    EXPECT_EQ(shown_file_system("exfat"), "exFAT");
    EXPECT_EQ(shown_file_system("ntfs3"), "NTFS");
    EXPECT_EQ(shown_file_system("nfs4"), "nfs4");
}

// Below 1024 bytes the size is shown in BYTES, below 1 GiB in whole KB or MB with comma thousands,
// and from 1 GiB on in GB with two decimals. The unit is picked from the byte count before
// rounding: 1024*1024-1 bytes is 1023.999 KB, which rounds to "1,024 KB" and stays in KB. 1536
// bytes is 1.5 KB, rounded to 2; 4005 MiB / 1024 is 3.911, shown as 3.91 GB.
TEST(VolumeSize, FormsByMagnitude) {
    const std::pair<uint64_t, const char*> cases[] = {
        {0, "0 BYTES"},
        {1023, "1023 BYTES"},
        {1024, "1 KB"},
        {1536, "2 KB"},                   // rounded, no decimals
        {1024 * 1023, "1,023 KB"},
        {1024 * 1024 - 1, "1,024 KB"},    // still below 1 MiB
        {1024 * 1024, "1 MB"},
        {1000ull * 1024 * 1024 - 1, "1,000 MB"},
        {1024ull * 1024 * 1024 - 1, "1,024 MB"},
        {1024ull * 1024 * 1024, "1.00 GB"},
        {4005ull * 1024 * 1024, "3.91 GB"},
        {2500ull * 1024 * 1024 * 1024, "2,500.00 GB"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(format_volume_size(bytes), text) << bytes;
}

namespace {

// Lists one removable volume and returns whatever info the test sets for any path, so each
// ReadDiskInfo outcome can be forced.
class OneVolume : public VolumeSource {
public:
    std::optional<VolumeInfo> info;
    std::vector<Volume> volumes() override { return {{"/media/card", VolumeKind::removable}}; }
    std::optional<VolumeInfo> read(const std::string&) override { return info; }
};

}  // namespace

TEST(ReadDiskInfo, LabelsOfReadableUnlabelledAndUnreadableVolumes) {
    OneVolume v;
    v.info = VolumeInfo{"BA-123AB", -1059131379, "FAT", 512, 3ull * 1024 * 1024 * 1024};
    DiskInfo d = ReadDiskInfo(v, "/media/card");
    EXPECT_TRUE(d.ok);
    // The 512-byte unit and the 3 GiB total go through the same size formatting; the serial is
    // printed as a signed decimal.
    EXPECT_EQ(d.labels, (VolumeLabels{"BA-123AB", "512 BYTES", "3.00 GB", "-1059131379", "FAT"}));

    // With an empty label the text becomes "NO_CARID", and with no serial it becomes "0"; ok stays
    // true.
    v.info->label.clear();
    v.info->serial.reset();  // a network drive has no FAT serial
    d = ReadDiskInfo(v, "/media/card");
    EXPECT_TRUE(d.ok);
    EXPECT_EQ(d.labels.label, "NO_CARID");
    EXPECT_EQ(d.labels.serial, "0");

    // When read fails, ok is false and every label is "[NONE]".
    v.info.reset();
    d = ReadDiskInfo(v, "/media/card");
    EXPECT_FALSE(d.ok);
    EXPECT_EQ(d.labels, (VolumeLabels{"[NONE]", "[NONE]", "[NONE]", "[NONE]", "[NONE]"}));

    // An empty file-system name is treated as unreadable, even though the other fields are set.
    v.info = VolumeInfo{"X", 1, "", 1, 1};  // no file-system name: unreadable
    EXPECT_FALSE(ReadDiskInfo(v, "/media/card").ok);
    EXPECT_EQ(ReadDiskInfo(v, "/media/card").labels.file_system, "[NONE]");

    // A path that volumes() does not list gives default, empty labels, not "[NONE]".
    d = ReadDiskInfo(v, "/media/other");  // not a listed drive
    EXPECT_FALSE(d.ok);
    EXPECT_EQ(d.labels, VolumeLabels{});
}

// Each volume gets its kind's prefix, two blanks and the bracketed mount point, plus its folder
// with a trailing slash. One image entry always comes last.
TEST(DriveList, EntriesEndWithTheImage) {
    const std::vector<Volume> volumes = {{"/media/jan/Card 1", VolumeKind::removable}, {"/mnt/nas", VolumeKind::network}};
    auto entries = drive_list_entries(volumes, "- vymeniteľný disk:", "- sieťový disk:", "- virtuálny disk:", "");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].text, "- vymeniteľný disk:  [/media/jan/Card 1]");  // the mount point keeps its case
    EXPECT_EQ(entries[0].folder, "/media/jan/Card 1/");
    EXPECT_EQ(entries[1].text, "- sieťový disk:  [/mnt/nas]");
    // With no image folder, the image entry shows [NONE] and has an empty folder.
    EXPECT_EQ(entries[2].text, "- virtuálny disk:  [NONE]");
    EXPECT_TRUE(entries[2].image);
    EXPECT_EQ(entries[2].folder, "");

    entries = drive_list_entries({}, "r", "n", "- virtual drive: ", "/data/_images/ba-123ab/");
    ASSERT_EQ(entries.size(), 1u);
    // The prefix's own trailing blank makes three blanks. The image folder's last name is shown in
    // capitals, while image_name returns it unchanged.
    EXPECT_EQ(entries[0].text, "- virtual drive:   [BA-123AB]");
    EXPECT_EQ(entries[0].folder, "/data/_images/ba-123ab/");
    EXPECT_EQ(image_name("/data/_images/ba-123ab"), "ba-123ab");
    EXPECT_EQ(image_name(""), "NONE");
}

// The system source over a made-up /sys and /dev/disk: a USB card reader's
// partition, a built-in SD slot, a fixed disk, a network share, a vanished
// mount and a card mounted twice at the same place.
class SystemSourceTest : public ::testing::Test {
protected:
    // Builds a fake sysfs and /dev/disk tree under root. Every removable flag is written as 0: the
    // card reader's disk differs from the fixed disk sda only by its place under a usb path, and
    // the built-in slot by its "SD" type file.
    void SetUp() override {
        fs::create_directories(card_mount());
        fs::create_directories(sd_mount());
        fs::create_directories(disk_mount());
        fs::create_directories(nas_mount());
        const std::string sys = root.path() + "sys/";
        make_device(sys + "devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/host6/target6:0:0/6:0:0:0/block/sdb",
                    "sdb1", "8:17", "0");
        make_device(sys + "devices/platform/mmc_host/mmc0/mmc0:aaaa/block/mmcblk0", "mmcblk0p1", "179:1", "0");
        write_creating_folders(sys + "devices/platform/mmc_host/mmc0/mmc0:aaaa/block/mmcblk0/device/type", "SD\n");
        make_device(sys + "devices/pci0000:00/0000:00:17.0/ata1/host0/block/sda", "sda2", "8:2", "0");
        fs::create_directories(root.path() + "disk/by-label");
        fs::create_directories(root.path() + "disk/by-uuid");
        // The \x20 in the link name is udev's escape, decoded to the blank seen in the label "BA
        // 123AB".
        fs::create_symlink("../../sdb1", root.path() + "disk/by-label/BA\\x20123AB");
        fs::create_symlink("../../sda2", root.path() + "disk/by-label/SYSTEM");
        fs::create_symlink("../../sdb1", root.path() + "disk/by-uuid/C0DE-F00D");
        // The SD partition has only a long UUID, so it gets no serial;
        // ReadsLabelSerialFileSystemAndSpace expects "0".
        fs::create_symlink("../../mmcblk0p1", root.path() + "disk/by-uuid/3f6c2a4e-1b8d-4c5e-9a7f-0e2d4b6c8a10");
        const std::string mountinfo =
            "27 1 254:0 / / rw - ext4 /dev/vda rw\n"
            "80 27 8:17 / " + card_mount() + " rw - ext4 /dev/sdb1 rw\n"
            "81 27 8:2 / " + disk_mount() + " rw - ext4 /dev/sda2 rw\n"
            "82 27 179:1 / " + sd_mount() + " rw - exfat /dev/mmcblk0p1 rw\n"
            "83 27 0:50 / " + nas_mount() + " rw - nfs4 nas:/export rw\n"
            "84 27 8:33 / " + root.path() + "gone rw - vfat /dev/sdc1 rw\n"
            "85 27 8:17 / " + card_mount() + " rw - vfat /dev/sdb1 rw\n";
        write_creating_folders(root.path() + "mountinfo", mountinfo);
        // The source is given the mount table file, the sys root and the disk-link root.
        source = make_system_volume_source({root.path() + "mountinfo", sys, root.path() + "disk"});
    }

    // The sys/dev/block/<major:minor> link leads from a mount's device numbers to the partition
    // folder, whose parent holds the disk's removable flag.
    void make_device(const std::string& disk, const std::string& partition, const std::string& numbers,
                     const std::string& removable) {
        fs::create_directories(disk + "/" + partition);
        write_creating_folders(disk + "/removable", removable + "\n");
        write_creating_folders(disk + "/" + partition + "/partition", "1\n");
        fs::create_directories(root.path() + "sys/dev/block");
        fs::create_symlink(disk + "/" + partition, root.path() + "sys/dev/block/" + numbers);
    }

    static void write_creating_folders(const std::string& path, const std::string& text) {
        fs::create_directories(fs::path(path).parent_path());
        tripdesk::testing::write_file(path, text);
    }

    std::string card_mount() const { return root.path() + "media/card"; }
    std::string sd_mount() const { return root.path() + "media/sd"; }
    std::string disk_mount() const { return root.path() + "data"; }
    std::string nas_mount() const { return root.path() + "mnt/nas"; }

    TempFolder root;
    std::unique_ptr<VolumeSource> source;
};

// Volumes come back in mount-table order, and the card appears only once although it is mounted
// twice.
TEST_F(SystemSourceTest, ListsCardReadersAndNetworkDrives) {
    const auto volumes = source->volumes();
    // The fixed disk, the root and the vanished device (unknown to sysfs) are left out.
    ASSERT_EQ(volumes.size(), 3u);
    EXPECT_EQ(volumes[0].mount_point, card_mount());
    EXPECT_EQ(volumes[0].kind, VolumeKind::removable);
    EXPECT_EQ(volumes[1].mount_point, sd_mount());
    EXPECT_EQ(volumes[1].kind, VolumeKind::removable);
    EXPECT_EQ(volumes[2].mount_point, nas_mount());
    EXPECT_EQ(volumes[2].kind, VolumeKind::network);
}

TEST_F(SystemSourceTest, ReadsLabelSerialFileSystemAndSpace) {
    // The card was mounted again over itself: the later mount (vfat) counts.
    const DiskInfo card = ReadDiskInfo(*source, card_mount());
    ASSERT_TRUE(card.ok);
    EXPECT_EQ(card.labels.label, "BA 123AB");
    EXPECT_EQ(card.labels.serial, "-1059131379");
    EXPECT_EQ(card.labels.file_system, "FAT");
    // Space comes from the temp folder's real file system, so only its presence is checked.
    EXPECT_FALSE(card.labels.total_space.empty());
    EXPECT_NE(card.labels.total_space, "[NONE]");

    const DiskInfo sd = ReadDiskInfo(*source, sd_mount());
    ASSERT_TRUE(sd.ok);
    EXPECT_EQ(sd.labels.label, "NO_CARID");
    EXPECT_EQ(sd.labels.serial, "0");  // not a FAT-style id
    EXPECT_EQ(sd.labels.file_system, "exFAT");

    const DiskInfo nas = ReadDiskInfo(*source, nas_mount());
    ASSERT_TRUE(nas.ok);
    EXPECT_EQ(nas.labels.file_system, "nfs4");
}

// Once the mount point folder is gone, the read fails even though the mount table still lists it.
TEST_F(SystemSourceTest, AVanishedMountPointCannotBeRead) {
    fs::remove_all(sd_mount());
    const DiskInfo sd = ReadDiskInfo(*source, sd_mount());
    EXPECT_FALSE(sd.ok);
    EXPECT_EQ(sd.labels.label, "[NONE]");
}

// A missing mount table gives an empty list rather than an error.
TEST_F(SystemSourceTest, NoMountTableListsNothing) {
    fs::remove(root.path() + "mountinfo");
    EXPECT_TRUE(source->volumes().empty());
}

// Only DDMMYY names with a .GPS extension in either case count, and the two-digit year is read as
// 20YY. The dates come back sorted, not in the order the files were written, and a name that is no
// real date, like 310209, is skipped.
TEST(DayFileDates, DatesOfDayFilesOnly) {
    TempFolder card;
    for (const char* name : {"150309.GPS", "020109.gps", "310209.GPS", "150309.TXT", "EEPROM.BIN", "1503090.GPS",
                             "ab0309.GPS", "010410.GPS"})
        tripdesk::write_file_atomically(card.file(name), "");
    const auto dates = tripdesk::track::day_file_dates(card.path());
    using namespace std::chrono;
    ASSERT_EQ(dates.size(), 3u);  // 31 February is no date
    EXPECT_EQ(dates[0], year_month_day(year(2009), month(1), day(2)));
    EXPECT_EQ(dates[1], year_month_day(year(2009), month(3), day(15)));
    EXPECT_EQ(dates[2], year_month_day(year(2010), month(4), day(1)));
    // A folder that does not exist gives no dates.
    EXPECT_TRUE(tripdesk::track::day_file_dates(card.file("missing")).empty());
}

// Only regular files are day files, a link counting as what it points at:
// folders, dangling links and links to folders under a day file's name are not.
TEST(DayFileDates, ListsRegularFilesAndLinksToThem) {
    // A dangling link, a folder and a link to a folder under a day-file name are all left out; a
    // link to a regular file is kept.
    TempFolder card, elsewhere;
    tripdesk::write_file_atomically(card.file("010309.GPS"), "");
    tripdesk::write_file_atomically(elsewhere.file("real.GPS"), "");
    fs::create_directory(card.file("020309.GPS"));
    fs::create_symlink(elsewhere.file("real.GPS"), card.file("030309.GPS"));
    fs::create_symlink(elsewhere.file("gone.GPS"), card.file("040309.GPS"));
    fs::create_directory_symlink(elsewhere.path(), card.file("050309.GPS"));
    std::vector<std::string> names;
    for (const auto& f : tripdesk::track::list_day_files(card.path())) names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"010309.GPS", "030309.GPS"}));
}
