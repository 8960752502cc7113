/*
 * Checks scan_card, which turns the day files of a card folder into grid rows and distance totals,
 * together with the Slovak texts it formats. Each test writes day files into a TempFolder with
 * DayFileWriter, runs the scan through the local scan helper, and compares the rows, the totals
 * and the calls RecordingProgress recorded. A day file's name carries its day as ddmmyy, so the
 * probed year and the month-only flag decide which files become rows.
 */
#include "app/card_scan.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/selection_name.h"
#include "common/atomic_file.h"
#include "common/io_error.h"
#include "support/recording_progress.h"
#include "support/temp_folder.h"
#include "track/day_file_writer.h"

using namespace tripdesk;
using namespace tripdesk::app;
using namespace tripdesk::track;
using tripdesk::testing::RecordingProgress;
using tripdesk::testing::TempFolder;

namespace {
// Texts for the count lines, taken from the reloaded Slovak string table so expectations can
// compare Slovak wording.
ScanTexts slovak() { return scan_texts(lng_ReloadStrings(kSlovak)); }

// A day file with the given steps (0.1 m) at the given speed; `priv` marks them private.
void write_day(const TempFolder& card, const std::string& name, std::initializer_list<int> steps, int speed,
               bool priv = false, uint32_t marker = kMarkerWithKey) {
    // The marker chooses the day file variant; the import written as 020109.gps uses
    // kMarkerImported.
    DayFileWriter f(marker);
    // Every record is dated 1/1/2009 whatever the file is called, so only the file name places the
    // day in the scan.
    for (int s : steps) f.add(fix(1, 1, 2009).speed(speed).trian(s).priv(priv), 0x01020304);
    f.save(card.file(name));
}

// Progress goes to a throwaway recorder unless the test passes its own to inspect.
CardScanResult scan(const TempFolder& card, int year, int month, bool month_only, bool ignore_private = false,
                    RecordingProgress* progress = nullptr) {
    RecordingProgress local;
    ScanRequest req;
    req.folder = card.path();
    req.year = year;
    req.month = month;
    req.month_only = month_only;
    req.ignore_private = ignore_private;
    return scan_card(req, progress ? *progress : local);
}

}  // namespace

TEST(CardScan, RowsShowTheCellsInDateOrder) {
    TempFolder card;
    // Steps 60000 + 63456 = 123456 tenths of a metre, which is 12345.6 m, shown as 12.35 km.
    write_day(card, "150309.GPS", {60000, 63456}, 87);
    write_day(card, "020109.gps", {5000}, 131, true, kMarkerImported);  // lower-case name of an import
    write_day(card, "311209.GPS", {}, 0);
    write_file_atomically(card.file("150309.TXT"), "BA-123AB\r\nsecond line\r\n");
    write_file_atomically(card.file("020109.txt"), "\x8Akoda");  // note written on Windows
    write_file_atomically(card.file("160309.TXT"), "a note without a day file");
    // Year 08 lies outside the probed 2009, so this file gives no row.
    write_day(card, "150308.GPS", {1000}, 10);  // another year

    // Month 7 plays no part here because month_only is false: the whole of 2009 is probed.
    const auto r = scan(card, 2009, 7, false);
    // Three rows: the note 160309.TXT has no day file, and the 2008 file is outside the year.
    ASSERT_EQ(r.rows.size(), 3u);
    const GridRow& a = r.rows[0];
    EXPECT_EQ(a.date, "02/01/09");
    EXPECT_EQ(a.file, "020109.gps");
    // Only the note's first line is shown, and its non-ASCII byte is converted rather than copied
    // raw.
    EXPECT_EQ(a.note, "Škoda");
    EXPECT_EQ(a.distance, "0.50 km");
    EXPECT_EQ(a.max_speed, "131 km/h");
    // 131 km/h draws the speed warning; 87 km/h in the next row does not.
    EXPECT_EQ(a.warning, "Rýchlosť prekročená!");
    const GridRow& b = r.rows[1];
    EXPECT_EQ(b.date, "15/03/09");
    EXPECT_EQ(b.file, "150309.GPS");
    EXPECT_EQ(b.note, "BA-123AB");
    EXPECT_EQ(b.distance, "12.35 km");
    EXPECT_EQ(b.max_speed, "87 km/h");
    EXPECT_EQ(b.warning, "");
    EXPECT_EQ(r.rows[2].date, "31/12/09");
    // A day file with no records still gives a row, with zero distance and zero speed.
    EXPECT_EQ(r.rows[2].distance, "0.00 km");
    EXPECT_EQ(r.rows[2].max_speed, "0 km/h");
    // 12.3456 km plus the private 0.5 km; total_text rounds this to one decimal, and private_text
    // shows the private part alone.
    EXPECT_NEAR(r.total_km, 12.8456, 1e-9);
    EXPECT_EQ(r.total_text, "12.8 km");
    EXPECT_EQ(r.private_text, "0.5 km");
}

TEST(CardScan, MonthOnlyProbesOneMonthWithItsProgress) {
    TempFolder card;
    write_day(card, "010309.GPS", {1000}, 10);
    write_day(card, "310309.GPS", {1000}, 10);
    write_day(card, "280209.GPS", {1000}, 10);
    write_day(card, "010409.GPS", {1000}, 10);
    RecordingProgress p;
    const auto r = scan(card, 2009, 3, true, false, &p);
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0].file, "010309.GPS");
    EXPECT_EQ(r.rows[1].file, "310309.GPS");
    // Month-only probes each of March's 31 days, one progress step per day.
    EXPECT_EQ(p.steps, 31);
    EXPECT_EQ(p.maximums, std::vector<int>{31});
    EXPECT_EQ(p.titles, std::vector<std::string>{"Prebieha analýza záznamov ..."});
    // Three statuses: the first names the drive, the last names the final file analysed.
    ASSERT_EQ(p.statuses.size(), 3u);
    EXPECT_EQ(p.statuses[0], " - písmeno vybranej jednotky: \"" + card.path() + "\"  ");
    EXPECT_EQ(p.statuses[2], " - analýza záznamu jazdy: \"310309.GPS\" ...");

    RecordingProgress year;
    // Probing the whole year also finds the February and April days.
    EXPECT_EQ(scan(card, 2009, 3, false, false, &year).rows.size(), 4u);
    // 2009 has 365 days, so there are 365 steps under a single maximum.
    EXPECT_EQ(year.steps, 365);
    EXPECT_EQ(year.maximums, std::vector<int>{365});
    RecordingProgress leap;
    scan(card, 2008, 3, false, false, &leap);
    EXPECT_EQ(leap.steps, 366);  // every day of the year is probed
}

TEST(CardScan, PrivateTotalAndIgnoreSluz) {
    TempFolder card;
    // 20000 + 5000 tenths make 2.5 km of private driving.
    write_day(card, "010309.GPS", {20000, 5000}, 50, true);
    write_day(card, "020309.GPS", {10000}, 50, false);
    EXPECT_EQ(scan(card, 2009, 3, false, false).private_text, "2.5 km");
    const auto ignored = scan(card, 2009, 3, false, true);
    // With ignore_private the private figure reads zero, yet the private 2.5 km still counts in
    // the 3.5 km total (2.5 + 1.0).
    EXPECT_EQ(ignored.private_text, "0.0 km");
    EXPECT_EQ(ignored.total_text, "3.5 km");
}

TEST(CardScan, EmptyCardAndDamagedFiles) {
    TempFolder card;
    const auto empty = scan(card, 2009, 3, false);
    EXPECT_TRUE(empty.rows.empty());
    EXPECT_EQ(empty.total_text, "0.0 km");
    EXPECT_EQ(empty.private_text, "0.0 km");
    // With no records the selected count also reads 0, even though 1 is passed.
    EXPECT_EQ(count_line(slovak(), 0, 1), "Počet záznamov: 0 (vybraných: 0)");

    // Empty, short and garbage files are listed with what the rules give.
    write_file_atomically(card.file("010309.GPS"), "");
    // A three-byte file is still listed, with zero distance.
    write_file_atomically(card.file("020309.GPS"), "abc");
    write_file_atomically(card.file("030309.GPS"), std::string(200, '\xFF'));
    // Every file with a day name becomes a row, whatever it holds.
    const auto damaged = scan(card, 2009, 3, false);
    ASSERT_EQ(damaged.rows.size(), 3u);
    EXPECT_EQ(damaged.rows[0].distance, "0.00 km");
    EXPECT_EQ(damaged.rows[1].distance, "0.00 km");
    EXPECT_EQ(damaged.rows[2].max_speed, "0 km/h");  // speed 2047 is no fix

    // A folder named like a day file is not a day file.
    ::mkdir((card.file("040309.GPS")).c_str(), 0755);
    // Still three rows: a directory is skipped even when its name parses as a day.
    EXPECT_EQ(scan(card, 2009, 3, false).rows.size(), 3u);
}

TEST(CardScan, MissingFolderIsAnIoError) {
    ScanRequest req;
    req.folder = "/nonexistent/card/";
    RecordingProgress p;
    // A folder that cannot be opened raises IoError rather than giving an empty result.
    EXPECT_THROW(scan_card(req, p), IoError);
    // The unavailable-drive text quotes the drive name exactly as given.
    EXPECT_EQ(unavailable_drive_text("E:\\"), " - jednotka: \"E:\\\"  nieje dostupná !!!");
}

TEST(CardScan, ReportsEachRowAsFound) {
    TempFolder card;
    write_day(card, "010309.GPS", {1000}, 10);
    write_day(card, "050309.GPS", {1000}, 10);
    ScanRequest req;
    req.folder = card.path();
    req.year = 2009;
    RecordingProgress p;
    std::vector<std::string> lines;
    // The callback runs once per row as that row is found, with the running count of rows so far.
    scan_card(req, p, [&](const GridRow& row, int found) {
        lines.push_back(row.file + " " + scan_count_line(slovak(), found));
    });
    // The found count rises 1, 2 while the selected count in the line stays at 1.
    EXPECT_EQ(lines, (std::vector<std::string>{"010309.GPS Počet záznamov: 1 (vybraných: 1)",
                                               "050309.GPS Počet záznamov: 2 (vybraných: 1)"}));
}
