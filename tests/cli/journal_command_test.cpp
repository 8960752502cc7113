// `tripdesk journal` and its edit commands run as a program over a card
// made by code (tests/journal/journal_fixture.h).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "common/file_system.h"
#include "store/schema.h"
#include "store/store.h"
#include "support/files.h"
#include "support/journal_fixture.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

using tripdesk::testing::TempFolder;
namespace fs = std::filesystem;

namespace {

using RunResult = tripdesk::testing::CommandRun;

class JournalCommand : public ::testing::Test {
protected:
    void SetUp() override {
        tripdesk::testing::make_journal_card(card_);
        tripdesk::testing::write_file(card_.file("_image.inf"), "BA-123AB\r\n\r\n\r\n\r\nFAT\r\n");
    }

    // `tripdesk --home HOME ARGS...`
    RunResult run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--home", home_.path()});
        return tripdesk::testing::run_tripdesk(args);
    }

    // The journal of 15 and 16 March as JSON, without any request.
    std::string journal_json() {
        const RunResult r = run({"journal", card_.path(), "--from", "2009-03-15", "--to", "2009-03-16", "--offline",
                                 "--json"});
        EXPECT_EQ(r.status, 0) << r.err;
        return r.out;
    }

    TempFolder card_, home_;
};

// The JSON object of the trip whose first counted record is `record`.
std::string trip_object(const std::string& json, int record) {
    const size_t at = json.find("\"record\":" + std::to_string(record) + ",");
    if (at == std::string::npos) return {};
    const size_t begin = json.rfind('{', at);
    return json.substr(begin, json.find('}', at) - begin + 1);
}

TEST_F(JournalCommand, PrintsOneLinePerTripThenTheTotalsAndWhyPlacesAreCoordinates) {
    const RunResult r = run({"journal", card_.path(), "--from", "2009-03-15", "--to", "2009-03-16", "--offline"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "15/03/2009 | 08:00 | 08:10 | 48.14910, 17.10770 | 48.30000, 17.30000 |  | 0.60 |  |  | 12345678 | služobná\n"
              "15/03/2009 | 09:00 | 09:30 | 48.30000, 17.30000 | 48.40000, 17.40000 |  | 0.10 |  |  | 0a0b0c0d | služobná\n"
              "15/03/2009 | 10:00 | 10:10 | 48.40000, 17.40000 | 48.50000, 17.50000 |  | 0.80 |  |  | 0a0b0c0d | súkromná\n"
              "16/03/2009 |  |  |  |  |  | 0.50 |  |  |  | služobná\n"
              "Spolu: 2.00 km, služobné: 1.20 km, súkromné: 0.80 km, podiel služobných: 60.0 %\n");
    EXPECT_NE(r.err.find("Miesta len so súradnicami: 6 (adresy sa nezisťovali)."), std::string::npos) << r.err;

    // Without --offline and without a service key nothing is asked either, and the reason says so.
    const RunResult no_key = run({"journal", card_.path(), "--from", "2009-03-15", "--to", "2009-03-15"});
    ASSERT_EQ(no_key.status, 0) << no_key.err;
    EXPECT_NE(no_key.err.find("Miesta len so súradnicami: 6 (nie je zadaný kľúč služby)."), std::string::npos)
        << no_key.err;
}

TEST_F(JournalCommand, JsonHoldsEveryTripWithUnroundedNumbersAndNulls) {
    const std::string json = journal_json();
    EXPECT_EQ(json.rfind("{\"vehicle\":\"BA-123AB\",\"from\":\"2009-03-15\",\"to\":\"2009-03-16\",\"trips\":[", 0), 0u)
        << json;
    EXPECT_EQ(trip_object(json, 2),
              "{\"date\":\"2009-03-15\",\"record\":2,\"start\":\"08:00:10\",\"end\":\"08:10:00\","
              "\"from\":\"48.14910, 17.10770\",\"to\":\"48.30000, 17.30000\",\"km\":0.6,\"private\":false,"
              "\"recorded_private\":false,\"driver_key\":\"12345678\",\"driver\":null,\"purpose\":\"\","
              "\"max_speed\":90,\"odometer_start\":null,\"odometer_end\":null}");
    EXPECT_NE(trip_object(json, 1).find("\"start\":null,\"end\":null"), std::string::npos) << json;
    EXPECT_NE(trip_object(json, 1).find("\"driver_key\":null"), std::string::npos) << json;
    EXPECT_NE(json.find("],\"total_km\":2,\"business_km\":1.2,\"private_km\":0.8}\n"), std::string::npos) << json;
}

TEST_F(JournalCommand, EditsAreKeptInTheDatabaseAndShownByTheJournal) {
    const std::string card = card_.path();
    EXPECT_EQ(run({"journal", "set", card, "--date", "2009-03-15", "--record", "2", "--purpose", "Porada u klienta"})
                  .status,
              0);
    EXPECT_EQ(run({"journal", "set", card, "--date", "2009-03-15", "--record", "7", "--business"}).status, 0);
    EXPECT_EQ(run({"journal", "driver", "12345678", "Ján Vzorový"}).status, 0);
    EXPECT_EQ(run({"journal", "odometer", "--vehicle", "BA-123AB", "--date", "2009-03-10", "--km", "1000"}).status, 0);
    EXPECT_TRUE(fs::is_regular_file(home_.file("tripdesk.sqlite")));

    std::string json = journal_json();
    const std::string t2 = trip_object(json, 2);
    EXPECT_NE(t2.find("\"driver\":\"Ján Vzorový\",\"purpose\":\"Porada u klienta\""), std::string::npos) << t2;
    // The 5 km of 10 March count, although that day is outside the period.
    EXPECT_NE(t2.find("\"odometer_start\":1005,\"odometer_end\":1005.6}"), std::string::npos) << t2;
    EXPECT_NE(trip_object(json, 7).find("\"private\":false,\"recorded_private\":true"), std::string::npos) << json;
    EXPECT_NE(json.find("\"total_km\":2,\"business_km\":2,\"private_km\":0}"), std::string::npos) << json;

    // A flag equal to the recorded one removes the correction and keeps the purpose;
    // an empty name forgets the driver.
    EXPECT_EQ(run({"journal", "set", card, "--date", "2009-03-15", "--record", "7", "--private"}).status, 0);
    EXPECT_EQ(run({"journal", "set", card, "--date", "2009-03-15", "--record", "2", "--private"}).status, 0);
    EXPECT_EQ(run({"journal", "driver", "12345678", ""}).status, 0);
    json = journal_json();
    EXPECT_NE(trip_object(json, 7).find("\"private\":true,\"recorded_private\":true"), std::string::npos) << json;
    EXPECT_NE(trip_object(json, 2).find("\"private\":true,\"recorded_private\":false"), std::string::npos) << json;
    EXPECT_NE(trip_object(json, 2).find("\"driver\":null,\"purpose\":\"Porada u klienta\""), std::string::npos)
        << json;
    // A trip without a valid fix can be annotated too.
    EXPECT_EQ(run({"journal", "set", card, "--date", "2009-03-16", "--record", "1", "--purpose", "Servis"}).status, 0);
    EXPECT_NE(trip_object(journal_json(), 1).find("\"purpose\":\"Servis\""), std::string::npos);
}

TEST_F(JournalCommand, NoTripAtThatRecordIsAFailureThatStoresNothing) {
    const RunResult r =
        run({"journal", "set", card_.path(), "--date", "2009-03-15", "--record", "3", "--purpose", "x"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("záznamom č. 3"), std::string::npos) << r.err;
    EXPECT_EQ(journal_json().find("\"purpose\":\"x\""), std::string::npos);
}

TEST_F(JournalCommand, WritesPdfAndCsvAndPrintsTheirPaths) {
    const std::string pdf = home_.file("out/dennik.pdf"), csv = home_.file("dennik.csv");
    fs::create_directories(home_.file("out"));
    const RunResult r = run({"--set", "FRM_MAIN.CisloDel=,", "journal", card_.path(), "--from", "2009-03-15", "--to",
                             "2009-03-16", "--offline", "--pdf", pdf, "--csv", csv});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, pdf + "\n" + csv + "\n");
    EXPECT_EQ(tripdesk::read_whole_file(pdf).rfind("%PDF-", 0), 0u);
    const std::string text = tripdesk::read_whole_file(csv);
    EXPECT_EQ(text.rfind("\"Dátum\";\"Odchod\";\"Príchod\";\"Odkiaľ\";\"Kam\";\"Účel jazdy\";\"km\";", 0), 0u) << text;
    EXPECT_NE(text.find(";0,60;"), std::string::npos) << text;  // CisloDel

    // A folder that does not exist yet is made with its parents.
    const RunResult fresh = run({"journal", card_.path(), "--from", "2009-03-15", "--to", "2009-03-16", "--offline",
                                 "--pdf", home_.file("missing/2009/dennik.pdf")});
    EXPECT_EQ(fresh.status, 0) << fresh.err;
    EXPECT_TRUE(fs::exists(home_.file("missing/2009/dennik.pdf")));

    // A file where the folder should be: status 1 with the path and the reason, nothing written.
    std::ofstream(home_.file("blocked")) << "x";
    const RunResult bad = run({"journal", card_.path(), "--from", "2009-03-15", "--to", "2009-03-16", "--offline",
                               "--pdf", home_.file("blocked/dennik.pdf")});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find(home_.file("blocked")), std::string::npos) << bad.err;
    EXPECT_TRUE(fs::is_regular_file(home_.file("blocked")));
}

TEST_F(JournalCommand, DatabaseOfANewerProgramShowsTheJournalButRefusesEdits) {
    {
        auto store = tripdesk::store::Store::open(home_.path(), std::chrono::system_clock::now());
        store.db().set_user_version(tripdesk::store::latest_schema_version() + 1);
    }
    const RunResult view = run({"journal", card_.path(), "--from", "2009-03-15", "--to", "2009-03-16", "--offline"});
    EXPECT_EQ(view.status, 0) << view.err;
    EXPECT_NE(view.err.find("novšia verzia programu"), std::string::npos) << view.err;

    for (const std::vector<std::string>& edit :
         {std::vector<std::string>{"journal", "set", card_.path(), "--date", "2009-03-15", "--record", "2",
                                   "--purpose", "x"},
          {"journal", "driver", "12345678", "Ján"},
          {"journal", "odometer", "--vehicle", "BA-123AB", "--date", "2009-03-10", "--km", "1"}}) {
        const RunResult r = run(edit);
        EXPECT_EQ(r.status, 1) << edit[1];
        EXPECT_NE(r.err.find("Zmeny sa neukladajú"), std::string::npos) << r.err;
    }
}

TEST_F(JournalCommand, UsageErrors) {
    const std::string card = card_.path();
    const std::vector<std::vector<std::string>> cases = {
        {"journal"},
        {"journal", card, "--from", "2009-03-15"},
        {"journal", card, "--from", "2009-03-15", "--to", "2009-03-16", "--pdf"},
        {"journal", "set", card, "--date", "2009-03-15", "--record", "2"},  // nothing to set
        {"journal", "set", card, "--date", "2009-03-15", "--record", "2", "--private", "--business"},
        {"journal", "set", card, "--date", "2009-03-15", "--record", "0", "--private"},
        {"journal", "set", card, "--date", "2009-03-15", "--record", "2x", "--private"},
        {"journal", "set", card, "--date", "2009-02-30", "--record", "2", "--private"},
        {"journal", "set", "--date", "2009-03-15", "--record", "2", "--private"},
        {"journal", "driver", "12345678"},
        {"journal", "driver", "1234567", "Ján"},
        {"journal", "driver", "1234567g", "Ján"},
        {"journal", "odometer", "--vehicle", "BA-123AB", "--date", "2009-03-10"},
        {"journal", "odometer", "--vehicle", "BA-123AB", "--date", "2009-03-10", "--km", "-1"},
        {"journal", "odometer", "--vehicle", "BA-123AB", "--date", "2009-03-10", "--km", "nan"},
        {"journal", "odometer", "--vehicle", "BA-123AB", "--date", "2009-03-10", "--km", "5", "extra"},
    };
    for (const auto& args : cases) {
        std::string line;
        for (const auto& a : args) line += a + " ";
        EXPECT_EQ(run(args).status, 2) << line;
    }
    EXPECT_FALSE(fs::exists(home_.file("tripdesk.sqlite")));
}

}  // namespace
