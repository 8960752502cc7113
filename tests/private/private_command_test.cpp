// `tripdesk private`: the list as the window shows it, the JSON form and the
// private-trip logbook file.
#include "common/atomic_file.h"
#include "common/file_system.h"
#include "support/files.h"
#include "support/run_program.h"
#include "support/temp_folder.h"
#include "track/day_file_writer.h"

#include <gtest/gtest.h>

using tripdesk::read_whole_file;
using tripdesk::testing::run_tripdesk;
using tripdesk::testing::TempFolder;
using tripdesk::testing::words;
using tripdesk::testing::write_file;
using tripdesk::track::encode_time;

namespace {

class PrivateCommandTest : public ::testing::Test {
protected:
    // EEPROM.BIN of 40 bytes holds three trips: a private one of 12.5 km, a business one of 0 km
    // on the same day, and a business one of 2.6 km with key CDAB00 on the next day.
    PrivateCommandTest() {
        card_ = scratch_.folder("card");
        write_file(scratch_.file("card/EEPROM.BIN"), words({0, 11, encode_time(7, 3, 15, 8, 0, 0), 125000, 10,
                                                 encode_time(7, 3, 15, 9, 0, 0), 0, 0x00ABCD10,
                                                 encode_time(7, 3, 16, 10, 30, 0), 26000}));
    }
    tripdesk::testing::CommandRun run(std::vector<std::string> args) {
        // --home gives each run a settings folder of the test's own, so the filters start from the
        // defaults.
        args.insert(args.begin(), {"--home", scratch_.folder("home")});
        return run_tripdesk(args);
    }
    TempFolder scratch_;
    std::string card_;
};

TEST_F(PrivateCommandTest, ListsWithTheFiltersFromTheSettings) {
    auto r = run({"private", card_});
    ASSERT_EQ(r.status, 0) << r.err;
    // The default settings hide the zero-length trip and keep business ones. The last three lines
    // are the period, the total and the private total.
    EXPECT_EQ(r.out,
              "Záznamy z EEPROM.BIN (40 bytes):\n"
              "15/03/09  08:00:00  000000  súkromná  12.5 km\n"
              "16/03/09  10:30:00  CDAB00  služobná  2.6 km\n"
              "15/03/09 - 16/03/09\n15.1 km\n12.5 km\n");
    // With private-only on and zero-length trips shown, the 08:00 trip is listed and both business
    // trips are not.
    r = run({"--set", "FRM_SUKJAZ.SukrOnly=1", "--set", "FRM_SUKJAZ.Nenulove=0", "private", card_});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\n15/03/09  08:00:00"), std::string::npos);
    EXPECT_EQ(r.out.find("CDAB00"), std::string::npos);
}

TEST_F(PrivateCommandTest, JsonGivesEveryEntryAndTheTotals) {
    const auto r = run({"private", card_, "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"size_bytes\":40"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"driver_key\":\"CDAB00\",\"private\":false"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"total_km\":15.1000,\"private_km\":12.5000"), std::string::npos) << r.out;
    // The JSON lists every entry, and shown counts those the filters keep.
    EXPECT_NE(r.out.find("\"hour\":9"), std::string::npos) << "entries hidden by the filters are listed";
    EXPECT_NE(r.out.find("\"shown\":2}"), std::string::npos) << r.out;
}

TEST_F(PrivateCommandTest, ExportWritesThePrivateTripsWithTheCardsLabel) {
    // The first line of _image.inf on the card gives the logbook's label.
    tripdesk::write_file_atomically(card_ + "/_image.inf", "BA-123AB\r\n\r\n\r\n\r\n\r\n");
    const auto r = run({"private", card_, "--export", scratch_.file("p.txt")});
    ASSERT_EQ(r.status, 0) << r.err;
    // Only the private 08:00 trip is written. Its end line takes the 09:00 time and the 0.00
    // length of the entry after it.
    EXPECT_EQ(read_whole_file(scratch_.file("p.txt")),
              "BA-123AB\r\n130\r\n"
              "    0 01 a0cf  2 15  8  0  0  109    0.000000    0.000000   0  12.50 04\r\n"
              "    1 01 20cf  2 15  9  0  0  109    0.000000    0.000000   0   0.00 04\r\n");
}

TEST_F(PrivateCommandTest, AMissingMemoryFails) {
    const auto r = run({"private", scratch_.folder("empty")});
    // A missing memory file gives status 1 with the message on stderr.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("EEPROM.BIN - súbor nebol nenájdený !!!"), std::string::npos) << r.err;
}

}  // namespace
