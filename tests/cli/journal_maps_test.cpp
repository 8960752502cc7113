// `tripdesk journal --pdf F --maps`: a page with each day's map after the
// journal's rows, its tiles embedded as images, read back with poppler's
// pdfimages and pdftoppm.
#include <gtest/gtest.h>

#include <sstream>

#include "support/files.h"
#include "support/journal_fixture.h"
#include "support/run_program.h"
#include "support/temp_folder.h"
#include "support/tile_pack.h"

using namespace tripdesk::testing;

namespace {

constexpr Colour kSand{0xd9, 0xc2, 0x8f};

// The page numbers of the images `pdfimages -list` finds.
std::vector<int> image_pages(const std::string& pdf) {
    const CommandRun r = run_program("/usr/bin/pdfimages", {"-list", pdf});
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<int> pages;
    std::istringstream in(r.out);
    std::string line;
    std::getline(in, line);  // the headings
    std::getline(in, line);  // the rule under them
    while (std::getline(in, line)) pages.push_back(std::atoi(line.c_str()));
    return pages;
}

}  // namespace

TEST(JournalMaps, OnePagePerDayWithAPositionItsTilesAsImages) {
    TempFolder card, home, out;
    make_journal_card(card);
    make_area_pack(out.file("pack.mbtiles"), 47.5, 16.5, 49.2, 18.2, 13, png_tile(kSand));
    const std::string pdf = out.file("journal.pdf");
    const CommandRun r = run_tripdesk({"--home", home.path(), "--set", "FRM_SETEXP.MapTilesFile=" + out.file("pack.mbtiles"),
                                       "journal", card.path(), "--from", "2009-03-15", "--to", "2009-03-16",
                                       "--offline", "--pdf", pdf, "--maps"});
    ASSERT_EQ(r.status, 0) << r.err;

    // The journal's page, then the map of 15 March; 16 March holds no position.
    const CommandRun text = run_program("/usr/bin/pdftotext", {"-layout", pdf, "-"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("Mapa jázd – 15/03/2009"), std::string::npos) << text.out;
    EXPECT_EQ(text.out.find("Mapa jázd – 16/03/2009"), std::string::npos);
    const std::vector<int> pages = image_pages(pdf);
    ASSERT_FALSE(pages.empty());
    for (const int page : pages) EXPECT_EQ(page, 2);

    // The map page drawn at one pixel a point: the pack's colour away from the track.
    const CommandRun png = run_program("/usr/bin/pdftoppm", {"-f", "2", "-l", "2", "-r", "72", "-png", "-singlefile",
                                                              pdf, out.file("page")});
    ASSERT_EQ(png.status, 0) << png.err;
    const std::string page = read_file(out.file("page.png"));
    EXPECT_TRUE(near(png_pixel(page, 60, 100), kSand, 6));
}

TEST(JournalMaps, MapsNeedThePdf) {
    TempFolder card, home;
    make_journal_card(card);
    const CommandRun r = run_tripdesk({"--home", home.path(), "journal", card.path(), "--from", "2009-03-15", "--to",
                                       "2009-03-15", "--maps"});
    EXPECT_EQ(r.status, 2);
}
