// `tripdesk scan` run as a program, as a user or script runs it.
#include <gtest/gtest.h>

#include "card_fixture.h"
#include "support/run_program.h"

using tripdesk::testing::TempFolder;

namespace {

using RunResult = tripdesk::testing::CommandRun;

// Runs tripdesk with the arguments; the errors join the output when asked.
RunResult run_tripdesk(const std::string& args, bool with_stderr = false) {
    // Each call gets a home folder of its own, so settings given with --set in one run do not
    // reach the runs after it.
    TempFolder home;
    // The whole command goes through a shell; with with_stderr, 2>&1 sends the error stream into
    // out, which is how the missing-card message below is read.
    return tripdesk::testing::run_shell(std::string(TRIPDESK_BIN_DIR) + "/tripdesk --home " + home.path() + " " +
                                        args + (with_stderr ? " 2>&1" : ""));
}

}  // namespace

TEST(ScanCommand, TextShowsRowsTotalsAndCountLine) {
    TempFolder card;
    tripdesk::testing::make_card(card);
    // make_card writes four records, and this date selects one of them, as the count line
    // "vybraných: 1" shows, while all four rows are still listed.
    const RunResult r = run_tripdesk("scan " + card.path() + " --date 2009-03-20");
    EXPECT_EQ(r.status, 0);
    // The total sums all four rows, 12.30 + 0.50 + 1.00 + 2.00 = 15.8 km, not only the selected
    // one; with default settings the private line stays 0.0.
    EXPECT_EQ(r.out,
              "01/03/09\t010309.GPS\t\t12.30 km\t87 km/h\t\n"
              "05/03/09\t050309.gps\tSlužobná cesta\t0.50 km\t140 km/h\tRýchlosť prekročená!\n"
              "15/03/09\t150309.GPS\t\t1.00 km\t50 km/h\t\n"
              "02/04/09\t020409.GPS\t\t2.00 km\t50 km/h\t\n"
              "Celkom: 15.8 km\n"
              "Súkromné: 0.0 km\n"
              "Počet záznamov: 4 (vybraných: 1)\n");
}

TEST(ScanCommand, JsonMonthOnlyAndSettings) {
    TempFolder card;
    tripdesk::testing::make_card(card);
    // Koeficient=2 doubles the distances: the April row, 2.00 km in the text test, reads 4.00 km
    // here and total_km follows at 4.0. --month-only keeps April's row alone.
    const RunResult r = run_tripdesk("--set FRM_SETEXP.IgnoreSluz=0 --set FRM_MAIN.Koeficient=2 scan " + card.path() +
                           " --date 2009-04-01 --month-only --json");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "{\"label\":\"BA-123AB\",\"rows\":[{\"date\":\"02/04/09\",\"file\":\"020409.GPS\",\"note\":\"\","
              "\"distance\":\"4.00 km\",\"max_speed\":\"50 km/h\",\"warning\":\"\"}],\"total_km\":4.0,"
              "\"private_km\":0.0,\"count_line\":\"Počet záznamov: 1 (vybraných: 1)\"}\n");
    // With IgnoreSluz=0 and no coefficient, the March selection reports 0.5 private km, the length
    // of the one 0.50 km row.
    const RunResult priv = run_tripdesk("--set FRM_SETEXP.IgnoreSluz=0 scan " + card.path() + " --date 2009-03-01 --json");
    EXPECT_NE(priv.out.find("\"private_km\":0.5,"), std::string::npos) << priv.out;
}

TEST(ScanCommand, EmptyAndMissingCards) {
    TempFolder card;
    // An empty folder counts as a card with no records: success, zero totals and zero counts.
    const RunResult empty = run_tripdesk("scan " + card.path() + " --date 2009-03-01");
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, "Celkom: 0.0 km\nSúkromné: 0.0 km\nPočet záznamov: 0 (vybraných: 0)\n");

    const RunResult missing = run_tripdesk("scan " + card.file("gone") + " --date 2009-03-01", true);
    EXPECT_EQ(missing.status, 1);
    // The path in the message gains a trailing slash and is followed by two spaces.
    EXPECT_EQ(missing.out, " - jednotka: \"" + card.file("gone/") + "\"  nieje dostupná !!!\n");

    // A date that does not exist and a missing card argument both end with status 2, apart from
    // the 1 of an unusable card.
    EXPECT_EQ(run_tripdesk("scan " + card.path() + " --date 2009-02-30").status, 2);
    EXPECT_EQ(run_tripdesk("scan").status, 2);
}
