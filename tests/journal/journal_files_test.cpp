// The journal's files read back by independent readers: the PDF with
// poppler's pdftotext, pdfinfo and pdffonts, the CSV with Python's csv module.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/atomic_file.h"
#include "common/file_system.h"
#include "common/io_error.h"
#include "journal/journal_csv.h"
#include "journal/journal_pdf.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace tripdesk::journal {
namespace {

using namespace std::chrono;
using testing::TempFolder;

// The standard output of a program.
std::string output_of(const std::string& program, const std::vector<std::string>& args) {
    // Only standard output is used. The program's exit status and error output are not checked
    // here.
    return testing::run_program(program, args).out;
}

// The page count pdfinfo reads from the file.
int pdf_pages(const std::string& path) {
    const std::string info = output_of("/usr/bin/pdfinfo", {path});
    const size_t at = info.find("Pages:");
    // Reads the number after the six characters of "Pages:". atoi skips the blanks before it. The
    // result is -1 when pdfinfo prints no such line, so a broken file fails the comparison.
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

// The trip starts at 08:00 plus one minute per record number and ends ten minutes later, so record
// 2 shows 08:02 and 08:12.
JournalTrip trip(int day_of_month, int record, double km, bool recorded_private) {
    JournalTrip t;
    t.date = CalendarDate{year(2009), month(3), day(static_cast<unsigned>(day_of_month))};
    t.record = record;
    t.start_seconds = 8 * 3600 + record * 60;
    t.end_seconds = 8 * 3600 + record * 60 + 600;
    t.from = "Žilina, Štúrova 5";
    t.to = "Košice, Hlavná 1";
    t.distance_units = km * 10000;
    t.recorded_private = t.is_private = recorded_private;
    t.max_speed = 90;
    return t;
}

// Two trips with every kind of cell, then `extra` plain ones.
Journal sample(int extra = 0) {
    // The first trip carries quotes in a place name and a purpose that begins with "=". The second
    // has no times or places, a correction to private, an unnamed key, a ";" in its purpose and an
    // odometer note.
    Journal j;
    j.vehicle = "BA-123AB";
    j.from = CalendarDate{year(2009), month(3), day(1)};
    j.to = CalendarDate{year(2009), month(3), day(31)};
    JournalTrip first = trip(15, 2, 12.345, false);
    first.to = "Trnava, \"Nová\" ulica 7";
    first.purpose = "=HYPERLINK(\"x\")";
    first.driver_key = "12345678";
    first.driver = "Ján Vzorový";
    first.odometer_start = 1005.0;
    first.odometer_end = 1017.345;
    j.trips.push_back(first);
    JournalTrip second = trip(16, 1, 0.5, false);
    second.is_private = true;  // corrected
    second.start_seconds.reset();
    second.end_seconds.reset();
    second.from = second.to = "";
    second.driver_key = "0a0b0c0d";
    second.purpose = "Nákup; súkromne";
    // The values are the reading set and the running value it replaced. Printed with one decimal
    // they give "1000.0 (bolo 1017.3)".
    second.odometer_set = OdometerSet{1000.0, 1017.345};  // a reading set before it
    j.trips.push_back(second);
    for (int i = 0; i < extra; ++i) j.trips.push_back(trip(20, 100 + i, 1.0, false));
    // The totals are 12.345 + 0.5 = 12.845 km with 0.5 km private, printed as 12.85, 12.35 and
    // 0.50, and the business share as 96.1 %.
    j.totals = totals_of(j.trips);
    return j;
}

TEST(JournalPdf, PrintsHeaderRowsTotalsPagesAndSlovakLetters) {
    TempFolder folder;
    const std::string path = folder.file("BA-123AB_(01-03-09_31-03-09).pdf");
    write_journal_pdf(path, sample());

    // With -layout each cell comes out as one contiguous string, so each expected text can be
    // found with a plain search.
    const std::string text = output_of("/usr/bin/pdftotext", {"-layout", path, "-"});
    for (const char* expected : {
             "Denník jázd", "Vozidlo: BA-123AB", "Obdobie: 01/03/2009 – 31/03/2009", "Účel jazdy", "Tachometer",
             "15/03/2009", "08:02", "08:12", "Žilina, Štúrova 5", "Ján Vzorový", "12.35", "1005.0", "1017.3",
             "=HYPERLINK", "16/03/2009", "súkromná (opravená)", "vodič 0a0b0c0d", "Nákup; súkromne",
             "stav počítadla nastavený na 1000.0 (bolo 1017.3)",
             "Spolu: 12.85 km, služobné: 12.35 km, súkromné: 0.50 km, podiel služobných: 96.1 %", "Podpis:",
             "strana 1 z 1"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
    const std::string fonts = output_of("/usr/bin/pdffonts", {path});
    EXPECT_NE(fonts.find("DejaVuSans"), std::string::npos) << fonts;
    EXPECT_EQ(fonts.find(" no "), std::string::npos) << "every font embedded:\n" << fonts;
    // 841.89 by 595.28 points is A4 with the width larger, that is, landscape.
    EXPECT_NE(output_of("/usr/bin/pdfinfo", {path}).find("841.89 x 595.28 pts (A4)"), std::string::npos);
}

TEST(JournalPdf, AnUnacknowledgedRecoveryIsMarkedOnEveryPage) {
    TempFolder folder;
    // One page of rows plus the sample's two trips is more than fits on one page.
    Journal j = sample(journal_pdf_rows_per_page());  // two pages
    j.recovered_at = "2009-03-15 10:20:30";
    write_journal_pdf(folder.file("j.pdf"), j);
    const std::string text = output_of("/usr/bin/pdftotext", {folder.file("j.pdf"), "-"});
    size_t marks = 0;
    for (size_t at = text.find("2009-03-15 10:20:30 UTC obnovená"); at != std::string::npos;
         at = text.find("2009-03-15 10:20:30 UTC obnovená", at + 1))
        ++marks;
    EXPECT_EQ(marks, 2u) << text;
    // Without recovered_at no mark may appear anywhere.
    write_journal_pdf(folder.file("clean.pdf"), sample());
    EXPECT_EQ(output_of("/usr/bin/pdftotext", {folder.file("clean.pdf"), "-"}).find("obnovená"), std::string::npos);
}

TEST(JournalPdf, PagesAreCountedAndTheClosingGetsRoomOfItsOwn) {
    const int per_page = journal_pdf_rows_per_page();
    struct Case {
        int trips;
        int pages;
    };
    // A full page leaves no room for the totals and the signature line.
    const Case cases[] = {{2, 1}, {per_page, 2}, {per_page + 1, 2}, {2 * per_page - 5, 2}, {2 * per_page - 4, 3},
                          {2 * per_page, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(journal_pdf_page_count(static_cast<size_t>(c.trips)), c.pages) << c.trips;
    }
    TempFolder folder;
    const std::string path = folder.file("j.pdf");
    // per_page + 2 trips give two pages, checked by both footers and by the count pdfinfo reads.
    write_journal_pdf(path, sample(per_page));  // per_page + 2 trips
    const std::string text = output_of("/usr/bin/pdftotext", {"-layout", path, "-"});
    EXPECT_NE(text.find("strana 1 z 2"), std::string::npos);
    EXPECT_NE(text.find("strana 2 z 2"), std::string::npos);
    EXPECT_EQ(pdf_pages(path), 2);
}

TEST(JournalPdf, MissingFoldersAreMade) {
    TempFolder folder;
    // Neither Denník nor 2009 exists; both are made before the file is written.
    write_journal_pdf(folder.file("Denník/2009/j.pdf"), sample());
    EXPECT_EQ(read_whole_file(folder.file("Denník/2009/j.pdf")).substr(0, 5), "%PDF-");
}

TEST(JournalPdf, AnUnwritableTargetIsAnErrorAndLeavesNothingBehind) {
    TempFolder folder;
    // A file stands where the folder should be made.
    write_file_atomically(folder.file("j.pdf"), "older");
    // j.pdf is a file, so the folder j.pdf cannot be made and the write throws IoError.
    EXPECT_THROW(write_journal_pdf(folder.file("j.pdf/j.pdf"), sample()), IoError);
    write_journal_pdf(folder.file("j.pdf"), sample());
    EXPECT_EQ(read_whole_file(folder.file("j.pdf")).substr(0, 5), "%PDF-");
    // After the failed write and the one that replaced j.pdf, the folder holds only j.pdf.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);  // no temporary left
}

TEST(JournalCsv, ReadBackWithPythonsCsvModule) {
    TempFolder folder;
    const std::string path = folder.file("j.csv");
    write_journal_csv(path, sample(), {".", ","});
    // Python's csv module splits on ";" and undoes the quoting, and the fields are printed joined
    // by "|". So embedded quotes and semicolons are checked by an independent reader.
    const std::string rows = output_of("/usr/bin/python3", {"-c",
                                                             "import csv,sys\n"
                                                             "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                                                             "  for row in csv.reader(f, delimiter=';'): print('|'.join(row))",
                                                             path});
    // In the expected rows the numbers use commas, the purpose starting with "=" gets a leading
    // apostrophe, and "Nákup; súkromne" stays one field.
    const std::string expected =
        "Poradové číslo|Dátum|Čas začatia|Čas skončenia|Vodič|Účel jazdy|Obchodný partner|Miesto začatia|"
        "Miesto skončenia|Km|Stav počítadla pred jazdou|Stav počítadla po jazde|Druh jazdy|Opravy|Poznámka\n"
        "|15.03.2009|08:02|08:12|Ján Vzorový|'=HYPERLINK(\"x\")||Žilina, Štúrova 5|Trnava, \"Nová\" ulica 7|12,35|"
        "1005,0|1017,3|služobná||\n"
        "|16.03.2009|||vodič 0a0b0c0d|Nákup; súkromne||||0,50|||súkromná||"
        "stav počítadla nastavený na 1000,0 (bolo 1017,3)\n";
    EXPECT_NE(rows.find(expected), std::string::npos) << rows;
    // rfind from position 0 succeeds only when the output begins with the vehicle line.
    EXPECT_EQ(rows.rfind("Vozidlo (EČV)|BA-123AB\n", 0), 0u) << rows;
    EXPECT_NE(rows.find("Spolu: 12.85 km, služobné: 12.35 km, súkromné: 0.50 km"), std::string::npos) << rows;
    const std::string raw = read_whole_file(path);
    EXPECT_NE(raw.find("\r\n"), std::string::npos);
    // The file's first bytes are a quote and text, so no byte-order mark precedes them.
    EXPECT_EQ(raw.substr(0, 4), "\"Voz");  // no byte-order mark
}

}  // namespace
}  // namespace tripdesk::journal
