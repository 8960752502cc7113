// `tripdesk journal` and its edit commands run as a program over a card
// made by code (tests/journal/journal_fixture.h).
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <tuple>

#include "common/file_system.h"
#include "store/schema.h"
#include "store/store.h"
#include "support/files.h"
#include "support/damaged_database.h"
#include "support/database_lock.h"
#include "support/journal_fixture.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

using tripdesk::testing::TempFolder;
namespace fs = std::filesystem;

namespace {

using RunResult = tripdesk::testing::CommandRun;

// The reason the edits of these 2009 trips give: long after their lock, each is a correction.
constexpr const char* kLate = "doplnené dodatočne";

// Each test gets a fresh journal card and an empty data folder. No test here shares a database
// with another.
class JournalCommand : public ::testing::Test {
protected:
    void SetUp() override {
        tripdesk::testing::make_journal_card(card_);
        // Gives the card an info file whose first line is the vehicle label BA-123AB and whose
        // fifth line is FAT, with CRLF line ends. The journal JSON and every edit below use that
        // label.
        tripdesk::testing::write_file(card_.file("_image.inf"), "BA-123AB\r\n\r\n\r\n\r\nFAT\r\n");
    }

    // `tripdesk --home HOME ARGS...`, the journal in Bratislava's time.
    RunResult run(std::vector<std::string> args) {
        // The fixture's options go before the test's arguments, so a test's own --set comes after
        // them. A fixed time zone makes the expected local times the same on every machine.
        args.insert(args.begin(), {"--home", home_.path(), "--set", "FRM_SETEXP.JournalTimeZone=Europe/Bratislava"});
        return tripdesk::testing::run_tripdesk(args);
    }

    // The journal of 15 and 16 March as JSON, without any request.
    std::string journal_json() {
        // --offline keeps the journal from asking any address service. A failing run is reported,
        // but its output is still returned to the caller.
        const RunResult r = run({"journal", card_.path(), "--from", "2009-03-15", "--to", "2009-03-16", "--offline",
                                 "--json"});
        EXPECT_EQ(r.status, 0) << r.err;
        return r.out;
    }

    TempFolder card_, home_;
};

// The JSON object of the trip whose first counted record is `record`.
std::string trip_object(const std::string& json, int record) {
    // The trailing comma in the key keeps record 2 from matching records 20 or 21. If no trip has
    // that record, the result is an empty string, so every later find on it gives npos.
    const size_t at = json.find("\"record\":" + std::to_string(record) + ",");
    if (at == std::string::npos) return {};
    // Takes the nearest '{' before the key and the first '}' after it. For
    // `{"seq":1,...,"record":2,...}` that is the whole trip. When the trip holds a nested object
    // such as odometer_set, the substring stops at that object's closing brace.
    const size_t begin = json.rfind('{', at);
    return json.substr(begin, json.find('}', at) - begin + 1);
}

TEST_F(JournalCommand, PrintsOneLinePerTripThenTheTotalsWithPlacesNamedByTowns) {
    // Lines are split by " | ". The 16 March trip has no valid fix, so its times and places are
    // empty. The totals add 0.60 + 0.10 + 0.80 + 0.50 = 2.00 km. Business is 0.60 + 0.10 + 0.50 =
    // 1.20 km, and 1.20 / 2.00 gives the 60.0 % share.
    const RunResult r = run({"journal", card_.path(), "--from", "2009-03-15", "--to", "2009-03-16", "--offline"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "15/03/2009 | 08:00 | 08:10 | Bratislava | Vinosady |  | 0.60 |  |  | vodič 12345678 | služobná\n"
              "15/03/2009 | 09:00 | 09:30 | Vinosady | pri obci Modra (10.0 km SV) |  | 0.10 |  |  | vodič 0a0b0c0d | "
              "služobná\n"
              "15/03/2009 | 10:00 | 10:10 | pri obci Modra (10.0 km SV) | pri obci Smolenice (5.1 km V) |  | 0.80 |  |  | "
              "vodič 0a0b0c0d | súkromná\n"
              "16/03/2009 |  |  |  |  |  | 0.50 |  |  |  | služobná\n"
              "Spolu: 2.00 km, služobné: 1.20 km, súkromné: 0.80 km, podiel služobných: 60.0 %, nepomenovaní vodiči: 2, "
              "chýba: účel 3, vodič 4, stav počítadla 4, potvrdenie návrhu 4\n");
    // Every place here got a town's name, so stderr has no note about places that are only
    // coordinates.
    EXPECT_EQ(r.err.find("súradnicami"), std::string::npos) << r.err;
}

// The user's places: added, listed as text and JSON, refused twice under
// one name, and named in the journal before the catalogue and the towns.
TEST_F(JournalCommand, PlacesOfTheUserAreListedAndNameTripEndsFirst) {
    // No --radius is given, so this place takes the default radius, which the JSON list later
    // shows as 300.
    ASSERT_EQ(run({"journal", "place", "add", "--name", "Firma", "--lat", "48.3", "--lon", "17.3", "--kind", "work"})
                  .status,
              0);
    ASSERT_EQ(run({"journal", "place", "add", "--name", "Zákazník", "--lat", "48.5", "--lon", "17.5", "--radius",
                   "150", "--category", "business", "--partner", "Alfa s.r.o.", "--purpose", "Servis"})
                  .status,
              0);
    // Names are compared whatever their case, so "FIRMA" clashes with "Firma". That is a failure
    // with status 1, not a usage error.
    const RunResult twice = run({"journal", "place", "add", "--name", "FIRMA", "--lat", "1", "--lon", "1"});
    EXPECT_EQ(twice.status, 1);
    EXPECT_NE(twice.err.find("Miesto \"FIRMA\" už existuje."), std::string::npos) << twice.err;
    // Each of these is a usage error with status 2: latitude 91, an unknown kind, an unknown
    // category, a missing name, and rename with no arguments. The last argument of each case names
    // it in the failure message.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"journal", "place", "add", "--name", "X", "--lat", "91", "--lon", "17"},
          {"journal", "place", "add", "--name", "X", "--lat", "48", "--lon", "17", "--kind", "office"},
          {"journal", "place", "add", "--name", "X", "--lat", "48", "--lon", "17", "--category", "holiday"},
          {"journal", "place", "add", "--lat", "48", "--lon", "17"},
          {"journal", "place", "rename"}})
        EXPECT_EQ(run(bad).status, 2) << bad.back();

    const RunResult json = run({"journal", "place", "list", "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    // The second place got no --kind and is listed as "other". An unset category is null in JSON
    // and an empty column in the text. The text shows coordinates with five decimals.
    EXPECT_EQ(json.out,
              "[{\"name\":\"Firma\",\"lat\":48.3,\"lon\":17.3,\"radius\":300,\"kind\":\"work\",\"category\":null,"
              "\"partner\":\"\",\"purpose\":\"\"},"
              "{\"name\":\"Zákazník\",\"lat\":48.5,\"lon\":17.5,\"radius\":150,\"kind\":\"other\","
              "\"category\":\"business\",\"partner\":\"Alfa s.r.o.\",\"purpose\":\"Servis\"}]\n");
    const RunResult text = run({"journal", "place", "list"});
    EXPECT_EQ(text.out, "Firma | 48.30000, 17.30000 | 300 m | work |  |  | \n"
                        "Zákazník | 48.50000, 17.50000 | 150 m | other | business | Alfa s.r.o. | Servis\n");

    const RunResult journal = run({"journal", card_.path(), "--from", "2009-03-15", "--to", "2009-03-15", "--offline"});
    // Trip ends near a user's place take that place's name instead of the town name. The end shown
    // as Vinosady becomes Firma, and the Smolenice end becomes Zákazník.
    EXPECT_NE(journal.out.find("| Bratislava | Firma |"), std::string::npos) << journal.out;
    EXPECT_NE(journal.out.find("| pri obci Modra (10.0 km SV) | Zákazník |"), std::string::npos) << journal.out;

    // Remove also matches whatever the case. A second remove of the same name finds nothing and
    // fails with status 1.
    EXPECT_EQ(run({"journal", "place", "remove", "--name", "firma"}).status, 0);
    EXPECT_EQ(run({"journal", "place", "remove", "--name", "firma"}).status, 1);
    EXPECT_EQ(run({"journal", "place", "list"}).out,
              "Zákazník | 48.50000, 17.50000 | 150 m | other | business | Alfa s.r.o. | Servis\n");
}

// Trips on the open sea: no town is within 20 km, so the places are
// coordinates, and stderr says why they got no address.
TEST_F(JournalCommand, PlacesFarFromEveryTownAreCoordinatesAndSayWhy) {
    // A separate card holding a single day file of 15 March 2009 (150309.GPS), with two fixes at
    // sea half an hour apart.
    TempFolder sea;
    {
        // Each add stores one record with the key 0x78563412. Both records share the key, so one
        // driver key stands for the whole trip.
        tripdesk::track::DayFileWriter f(tripdesk::track::kMarkerWithKey);
        f.add(tripdesk::testing::on(15, 9, 0, 0, 42.7, 16.0).trian(1000), 0x78563412);
        f.add(tripdesk::testing::on(15, 9, 30, 0, 42.8, 16.1).trian(5000), 0x78563412);
        f.save(sea.file("150309.GPS"));
    }
    const RunResult offline = run({"journal", sea.path(), "--from", "2009-03-15", "--to", "2009-03-15", "--offline"});
    ASSERT_EQ(offline.status, 0) << offline.err;
    // A place with no town nearby is printed as latitude, longitude with five decimals.
    EXPECT_NE(offline.out.find("| 42.70000, 16.00000 | 42.80000, 16.10000 |"), std::string::npos) << offline.out;
    // The count is 2: the start and the end of the single trip.
    EXPECT_NE(offline.err.find("Miesta len so súradnicami: 2 (adresy sa nezisťovali)."), std::string::npos)
        << offline.err;

    // Without --offline and without a service key nothing is asked either, and the reason says so.
    const RunResult no_key = run({"journal", sea.path(), "--from", "2009-03-15", "--to", "2009-03-15"});
    ASSERT_EQ(no_key.status, 0) << no_key.err;
    EXPECT_NE(no_key.err.find("Miesta len so súradnicami: 2 (nie je zadaný kľúč služby)."), std::string::npos)
        << no_key.err;
}

// A new user's first journal: the bundled sample card, no service key,
// offline. Every place has a name; none is a pair of coordinates.
TEST_F(JournalCommand, TheSampleCardOfflineNamesEveryPlace) {
    // The string literal joins onto the macro's path at compile time.
    const RunResult r = run({"journal", TRIPDESK_SOURCE_DIR "/samples/card", "--from", "2009-03-01", "--to",
                             "2009-03-31", "--offline", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Searching from the trips array skips the period's own "from" and "to" dates at the top of
    // the object.
    const size_t trips = r.out.find("\"trips\":[");  // after the period's own from and to
    ASSERT_NE(trips, std::string::npos) << r.out;
    int places = 0;
    // Each key is scanned on its own from the trips array onwards. The place is read up to the
    // next quote.
    for (const char* key : {"\"from\":\"", "\"to\":\""}) {
        for (size_t at = r.out.find(key, trips); at != std::string::npos; at = r.out.find(key, at + 1)) {
            const size_t begin = at + std::strlen(key);
            const std::string place = r.out.substr(begin, r.out.find('"', begin) - begin);
            ++places;
            // A place that is empty, or that starts with a digit or '-', would be unnamed or a
            // coordinate pair.
            EXPECT_FALSE(place.empty() || std::isdigit(static_cast<unsigned char>(place.front())) || place[0] == '-')
                << place;
        }
    }
    // More than 50 places shows the loop really went over the month's trips, so an empty list
    // cannot pass.
    EXPECT_GT(places, 50);
    EXPECT_EQ(r.err.find("súradnicami"), std::string::npos) << r.err;
}

TEST_F(JournalCommand, JsonHoldsEveryTripWithUnroundedNumbersAndNulls) {
    const std::string json = journal_json();
    // The top-level object starts with the vehicle, the period and then the trips array, in that
    // order.
    EXPECT_EQ(json.rfind("{\"vehicle\":\"BA-123AB\",\"from\":\"2009-03-15\",\"to\":\"2009-03-16\",\"trips\":[", 0), 0u)
        << json;
    // Record 2 in full. The km are not rounded (0.6, where the text shows 0.60), and the start
    // keeps its seconds (08:00:10). The driver key is the one read from the card, while the
    // driver's name and the odometer are null because none was entered.
    EXPECT_EQ(trip_object(json, 2),
              "{\"seq\":1,\"date\":\"2009-03-15\",\"day_file\":\"2009-03-15\",\"record\":2,\"start\":\"08:00:10\","
              "\"end_date\":\"2009-03-15\",\"end\":\"08:10:00\","
              "\"from\":\"Bratislava\",\"to\":\"Vinosady\",\"km\":0.6,\"private\":false,"
              "\"recorded_private\":false,\"driver_key\":\"12345678\",\"driver\":null,\"purpose\":\"\","
              "\"partner\":\"\",\"category\":\"business\",\"corrections\":0,\"max_speed\":90,\"odometer_start\":null,\"odometer_end\":null}");
    // The 16 March trip has no valid fix, so its times and driver key are null, not empty strings.
    EXPECT_NE(trip_object(json, 1).find("\"start\":null,\"end_date\":null,\"end\":null"), std::string::npos) << json;
    EXPECT_NE(trip_object(json, 1).find("\"driver_key\":null"), std::string::npos) << json;
    // The totals are also unrounded numbers, and the missing counts form a nested object at the
    // end.
    EXPECT_NE(json.find("],\"total_km\":2,\"business_km\":1.2,\"private_km\":0.8,\"commute_km\":0,"
                        "\"unnamed_drivers\":2,\"odometer_period_start\":null,\"odometer_period_end\":null,"
                        "\"missing\":{\"purpose\":3,\"driver\":4,\"odometer\":4,\"confirmation\":4}}\n"),
              std::string::npos)
        << json;
}

TEST_F(JournalCommand, EditsAreKeptInTheDatabaseAndShownByTheJournal) {
    const std::string card = card_.path();
    EXPECT_EQ(run({"journal", "set", card, "--date", "2009-03-15", "--record", "2", "--purpose", "Porada u klienta", "--reason", kLate})
                  .status,
              0);
    // Record 7 was recorded as private. --business makes it a correction.
    EXPECT_EQ(run({"journal", "set", card, "--date", "2009-03-15", "--record", "7", "--business", "--reason", kLate}).status, 0);
    EXPECT_EQ(run({"journal", "driver", "12345678", "Ján Vzorový"}).status, 0);
    // The reading is on 10 March, before the period. The next lines check that it still counts.
    EXPECT_EQ(run({"journal", "odometer", "--vehicle", "BA-123AB", "--date", "2009-03-10", "--km", "1000"}).status, 0);
    EXPECT_TRUE(fs::is_regular_file(home_.file("tripdesk.sqlite")));

    std::string json = journal_json();
    const std::string t2 = trip_object(json, 2);
    EXPECT_NE(t2.find("\"driver\":\"Ján Vzorový\",\"purpose\":\"Porada u klienta\""), std::string::npos) << t2;
    // The 5 km of 10 March count, although that day is outside the period.
    EXPECT_NE(t2.find("\"odometer_start\":1005,\"odometer_end\":1005.6}"), std::string::npos) << t2;
    // A correction changes "private" but keeps "recorded_private", so the card's value stays
    // visible.
    EXPECT_NE(trip_object(json, 7).find("\"private\":false,\"recorded_private\":true"), std::string::npos) << json;
    // All 2 km are business now. Naming key 12345678 leaves 1 unnamed driver. The period's
    // odometer runs from 1005 to 1005 + 2 = 1007.
    EXPECT_NE(json.find("\"total_km\":2,\"business_km\":2,\"private_km\":0,\"commute_km\":0,\"unnamed_drivers\":1,"
                        "\"odometer_period_start\":1005,\"odometer_period_end\":1007,"),
              std::string::npos)
        << json;

    // A flag equal to the recorded one removes the correction and keeps the purpose;
    // an empty name forgets the driver.
    EXPECT_EQ(run({"journal", "set", card, "--date", "2009-03-15", "--record", "7", "--private", "--reason", kLate}).status, 0);
    EXPECT_EQ(run({"journal", "set", card, "--date", "2009-03-15", "--record", "2", "--private", "--reason", kLate}).status, 0);
    // An empty name with a reason removes the driver's name, so "driver" turns null again.
    EXPECT_EQ(run({"journal", "driver", "12345678", "", "--reason", kLate}).status, 0);
    json = journal_json();
    EXPECT_NE(trip_object(json, 7).find("\"private\":true,\"recorded_private\":true"), std::string::npos) << json;
    EXPECT_NE(trip_object(json, 2).find("\"private\":true,\"recorded_private\":false"), std::string::npos) << json;
    EXPECT_NE(trip_object(json, 2).find("\"driver\":null,\"purpose\":\"Porada u klienta\""), std::string::npos)
        << json;
    // A trip without a valid fix can be annotated too.
    EXPECT_EQ(run({"journal", "set", card, "--date", "2009-03-16", "--record", "1", "--purpose", "Servis", "--reason", kLate}).status, 0);
    EXPECT_NE(trip_object(journal_json(), 1).find("\"purpose\":\"Servis\""), std::string::npos);
}

TEST_F(JournalCommand, NoTripAtThatRecordIsAFailureThatStoresNothing) {
    // No trip starts at record 3 on 15 March. The edit fails with status 1, and the journal shows
    // that "x" was not stored.
    const RunResult r =
        run({"journal", "set", card_.path(), "--date", "2009-03-15", "--record", "3", "--purpose", "x", "--reason", kLate});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("záznamom č. 3"), std::string::npos) << r.err;
    EXPECT_EQ(journal_json().find("\"purpose\":\"x\""), std::string::npos);
}

TEST_F(JournalCommand, WritesPdfAndCsvAndPrintsTheirPaths) {
    const std::string pdf = home_.file("out/dennik.pdf"), csv = home_.file("dennik.csv");
    fs::create_directories(home_.file("out"));
    // This --set comes after the fixture's options. The CSV then writes decimals with a comma, as
    // in 0,60.
    const RunResult r = run({"--set", "FRM_MAIN.CisloDel=,", "journal", card_.path(), "--from", "2009-03-15", "--to",
                             "2009-03-16", "--offline", "--pdf", pdf, "--csv", csv});
    ASSERT_EQ(r.status, 0) << r.err;
    // The written paths are printed, one per line.
    EXPECT_EQ(r.out, pdf + "\n" + csv + "\n");
    // rfind with position 0 is a prefix test. The PDF must start with its "%PDF-" header.
    EXPECT_EQ(tripdesk::read_whole_file(pdf).rfind("%PDF-", 0), 0u);
    const std::string text = tripdesk::read_whole_file(csv);
    // CSV cells are quoted and split by semicolons.
    EXPECT_NE(text.find("\"Poradové číslo\";\"Dátum\";\"Čas začatia\";\"Čas skončenia\";\"Vodič\";"), std::string::npos)
        << text;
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
    // The file in the way is still a regular file: it was not removed or replaced.
    EXPECT_TRUE(fs::is_regular_file(home_.file("blocked")));
}

TEST_F(JournalCommand, DatabaseOfANewerProgramShowsTheJournalButRefusesEdits) {
    {
        // Opens the store directly and sets its user_version one past the latest schema, as a
        // newer program would leave it. The block ends the store before any run.
        auto store = tripdesk::store::Store::open(home_.path(), std::chrono::system_clock::now());
        store.db().set_user_version(tripdesk::store::latest_schema_version() + 1);
    }
    // Viewing still works, with status 0 and a warning on stderr.
    const RunResult view = run({"journal", card_.path(), "--from", "2009-03-15", "--to", "2009-03-16", "--offline"});
    EXPECT_EQ(view.status, 0) << view.err;
    EXPECT_NE(view.err.find("novšia verzia programu"), std::string::npos) << view.err;

    for (const std::vector<std::string>& edit :
         {std::vector<std::string>{"journal", "set", card_.path(), "--date", "2009-03-15", "--record", "2",
                                   "--purpose", "x"},
          {"journal", "driver", "12345678", "Ján"},
          {"journal", "odometer", "--vehicle", "BA-123AB", "--date", "2009-03-10", "--km", "1"}}) {
        // Each of the three edit commands is refused with status 1 and the same message. The first
        // argument after "journal" names the case if it fails.
        const RunResult r = run(edit);
        EXPECT_EQ(r.status, 1) << edit[1];
        EXPECT_NE(r.err.find("Zmeny sa neukladajú"), std::string::npos) << r.err;
    }
}

// A reading that changes the running odometer marks the next trip in every output.
TEST_F(JournalCommand, AnOdometerJumpIsNotedInEveryOutput) {
    // Sets a reading of 1000 on 10 March, before the period.
    ASSERT_EQ(run({"journal", "odometer", "--vehicle", "BA-123AB", "--date", "2009-03-10", "--km", "1000"}).status, 0);
    // Sets 1000 again on 16 March. The running count by then is 1000 + 5 (10 March) + 0.6 + 0.1 +
    // 0.8 (15 March) = 1006.5. That is the "was" value shown with the first trip of 16 March.
    ASSERT_EQ(run({"journal", "odometer", "--vehicle", "BA-123AB", "--date", "2009-03-16", "--km", "1000"}).status, 0);
    const std::string json = journal_json();
    EXPECT_NE(trip_object(json, 1).find("\"odometer_set\":{\"km\":1000,\"was\":1006.5}"), std::string::npos) << json;
    // Record 2 of 15 March follows no new reading, so it has no odometer_set.
    EXPECT_EQ(trip_object(json, 2).find("odometer_set"), std::string::npos) << json;

    const RunResult lines = run({"journal", card_.path(), "--from", "2009-03-15", "--to", "2009-03-16", "--offline"});
    // The 16 March trip runs from 1000.0 to 1000.0 + 0.5 = 1000.5. Its note closes the line.
    EXPECT_NE(lines.out.find("| 1000.0 | 1000.5 |  | služobná | stav počítadla nastavený na 1000.0 (bolo 1006.5)\n"),
              std::string::npos)
        << lines.out;
    const std::string csv = home_.file("dennik.csv");
    ASSERT_EQ(run({"journal", card_.path(), "--from", "2009-03-15", "--to", "2009-03-16", "--offline", "--csv", csv})
                  .status,
              0);
    const std::string text = tripdesk::read_whole_file(csv);
    // The CSV has a Poznámka column, and its rows end in CRLF.
    EXPECT_NE(text.find(";\"Poznámka\"\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find(";\"stav počítadla nastavený na 1000.0 (bolo 1006.5)\"\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find(";\"služobná\";\"\";\"\"\r\n"), std::string::npos) << text;  // no note: an empty cell
}

// The edit is stored under BA-123AB and is found again with a lower-case --label.
TEST_F(JournalCommand, TheLabelIsOneVehicleWhateverItsCase) {
    ASSERT_EQ(run({"journal", "set", card_.path(), "--date", "2009-03-15", "--record", "2", "--purpose", "Porada", "--reason", kLate})
                  .status,
              0);
    const RunResult r = run({"journal", card_.path(), "--from", "2009-03-15", "--to", "2009-03-15", "--offline",
                             "--json", "--label", "ba-123ab"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(trip_object(r.out, 2).find("\"purpose\":\"Porada\""), std::string::npos) << r.out;
}

// The edit commands create a data folder that does not exist yet.
TEST_F(JournalCommand, EditsCreateANewDataFolder) {
    // The data folder is two levels that do not exist yet.
    const std::string fresh = home_.file("new/data");
    for (const std::vector<std::string>& edit :
         {std::vector<std::string>{"journal", "driver", "014c3b2a", "Ján Vzorový"},
          {"journal", "odometer", "--vehicle", "BA-123AB", "--date", "2009-03-10", "--km", "1"},
          {"journal", "set", card_.path(), "--date", "2009-03-15", "--record", "2", "--purpose", "x", "--reason", kLate}}) {
        // Builds the arguments by hand instead of calling run(), so --home points at the fresh
        // folder and no time zone is set.
        std::vector<std::string> args{"--home", fresh};
        args.insert(args.end(), edit.begin(), edit.end());
        const RunResult r = tripdesk::testing::run_tripdesk(args);
        EXPECT_EQ(r.status, 0) << edit[1] << ": " << r.err;
    }
    EXPECT_TRUE(fs::is_regular_file(fresh + "/tripdesk.sqlite"));
}

// Two `journal set` at the same time on one trip, one the purpose, the
// other the flag: both changes stay, round after round.
TEST_F(JournalCommand, ConcurrentEditsOfOneTripBothStay) {
    // In four rounds, the flag alternates between private (even rounds) and business (odd rounds).
    // Each round has its own purpose, so a lost write shows as an old value.
    for (int round = 0; round < 4; ++round) {
        const std::string purpose = "účel " + std::to_string(round);
        const std::string flag = round % 2 == 0 ? "--private" : "--business";
        RunResult a, b;
        // Two threads start two separate tripdesk processes on the same trip and database at about
        // the same time. Both join before the results are read.
        std::thread first([&] {
            a = run({"journal", "set", card_.path(), "--date", "2009-03-15", "--record", "2", "--purpose", purpose, "--reason", kLate});
        });
        std::thread second([&] { b = run({"journal", "set", card_.path(), "--date", "2009-03-15", "--record", "2", flag, "--reason", kLate}); });
        first.join();
        second.join();
        ASSERT_EQ(a.status, 0) << a.err;
        ASSERT_EQ(b.status, 0) << b.err;
        const std::string trip = trip_object(journal_json(), 2);
        // Both the flag and the purpose of this round must be present, so neither process
        // overwrote the other's change.
        EXPECT_NE(trip.find("\"private\":" + std::string(round % 2 == 0 ? "true" : "false")), std::string::npos)
            << round << ": " << trip;
        EXPECT_NE(trip.find("\"purpose\":\"" + purpose + "\""), std::string::npos) << round << ": " << trip;
    }
}

// Another program holds the database: the journal writes nothing, says why
// and fails, instead of a PDF without the user's entries.
TEST_F(JournalCommand, ALockedDatabaseGivesNoJournal) {
    ASSERT_EQ(run({"journal", "set", card_.path(), "--date", "2009-03-15", "--record", "2", "--purpose", "Porada", "--reason", kLate})
                  .status,
              0);
    // DatabaseLock takes an exclusive lock on the database file. The journal must then fail with
    // status 1 and write no PDF, because the PDF would lack the stored purpose.
    const tripdesk::testing::DatabaseLock lock(home_.file("tripdesk.sqlite"),
                                               tripdesk::testing::DatabaseLock::Kind::exclusive);
    const std::string pdf = home_.file("dennik.pdf");
    const RunResult r = run({"journal", card_.path(), "--from", "2009-03-15", "--to", "2009-03-16", "--offline",
                             "--pdf", pdf});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("práve používa iný program"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(pdf));
}

// A damaged page: the readable rows are carried over, and every journal says
// so until the recovery is acknowledged.
TEST_F(JournalCommand, ARecoveryIsReportedUntilAcknowledged) {
    // make_damaged_database returns how many entries were lost. At least one must be lost, or the
    // recovery notice would have nothing to report.
    const int lost = tripdesk::testing::make_damaged_database(home_.path(), std::chrono::system_clock::now());
    ASSERT_GT(lost, 0);
    const std::vector<std::string> view{"journal", card_.path(), "--from", "2009-03-15", "--to", "2009-03-15",
                                        "--offline", "--json"};
    // The ledger's entries: two names, a reading and the notes.
    const std::string saved = "poznámky k jazdám " + std::to_string(tripdesk::testing::kDamagedTrips + 3 - lost) +
                              " (stratené: " + std::to_string(lost) + ")";
    // Two runs in a row both show the notice, so showing it does not clear it. Only the
    // acknowledgement does.
    for (int run_number = 0; run_number < 2; ++run_number) {
        const RunResult r = run(view);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.err.find(saved), std::string::npos) << run_number << ": " << r.err;
        EXPECT_NE(r.err.find("tripdesk journal recovery --acknowledge"), std::string::npos) << r.err;
        // The rows that could be read are still used: trip 2 keeps its purpose and its driver's
        // name.
        EXPECT_NE(trip_object(r.out, 2).find("\"purpose\":\"účel jazdy 0002\""), std::string::npos) << r.out;
        EXPECT_NE(trip_object(r.out, 2).find("\"driver\":\"Ján\""), std::string::npos) << r.out;
    }
    // The PDF carries the mark too.
    const std::string pdf = home_.file("dennik.pdf");
    ASSERT_EQ(run({"journal", card_.path(), "--from", "2009-03-15", "--to", "2009-03-15", "--offline", "--pdf", pdf})
                  .status,
              0);
    // pdftotext writes the PDF's text to stdout when given "-", so the mark can be searched for in
    // it.
    EXPECT_NE(tripdesk::testing::run_program("/usr/bin/pdftotext", {pdf, "-"}).out.find("obnovená z poškodeného"),
              std::string::npos);
    // The acknowledgement reports one recovery, and afterwards the notice is gone from stderr.
    const RunResult ack = run({"journal", "recovery", "--acknowledge"});
    EXPECT_EQ(ack.status, 0) << ack.err;
    EXPECT_EQ(ack.out, "Potvrdené obnovenia databázy: 1\n");
    const RunResult after = run(view);
    EXPECT_EQ(after.err.find("obnovená"), std::string::npos) << after.err;
}

// A period across New Year holds both years' days, in the journal and the
// GPX export alike.
TEST_F(JournalCommand, APeriodAcrossNewYearHoldsEveryDay) {
    // Each tuple pairs a DDMMYY file name with its day, month and year. Each file holds two fixes
    // 30 minutes apart, both with the same key.
    for (const auto& [name, d, m, y] : {std::tuple{"311209.GPS", 31, 12, 2009}, std::tuple{"050110.GPS", 5, 1, 2010}}) {
        tripdesk::track::DayFileWriter dated(tripdesk::track::kMarkerWithKey);
        dated.add(tripdesk::track::fix(d, m, y).time(9, 0, 0).speed(50).trian(1000).lat(48.1f).lon(17.1f), 0x78563412);
        dated.add(tripdesk::track::fix(d, m, y).time(9, 30, 0).speed(50).trian(1000).lat(48.2f).lon(17.2f), 0x78563412);
        dated.save(card_.file(name));
    }
    const RunResult r = run({"journal", card_.path(), "--from", "2009-12-01", "--to", "2010-01-31", "--offline"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The fixes at 9:00 are shown at 10:00, since the journal runs in Bratislava's time, which is
    // +01:00 in winter as the GPX names show.
    EXPECT_NE(r.out.find("31/12/2009 | 10:00"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("05/01/2010 | 10:00"), std::string::npos) << r.out;

    const std::string gpx = home_.file("jazdy.gpx");
    const RunResult g = run({"export", "gpx", card_.path(), "--from", "2009-12-01", "--to", "2010-01-31", "-o", gpx});
    ASSERT_EQ(g.status, 0) << g.err;
    const std::string text = tripdesk::read_whole_file(gpx);
    // A GPX trip's name is its start as date, local time and UTC offset.
    EXPECT_NE(text.find("<name>31.12.2009 10:00:00 +01:00</name>"), std::string::npos) << text;
    EXPECT_NE(text.find("<name>05.01.2010 10:00:00 +01:00</name>"), std::string::npos) << text;

    // A range the card has no day file for is still nothing to do.
    EXPECT_EQ(run({"journal", card_.path(), "--from", "2011-12-01", "--to", "2012-01-31"}).status, 1);
}

// The GPX export types and describes trips by the journal's entries.
TEST_F(JournalCommand, GpxFollowsTheJournalsCorrectionsAndPurposes) {
    const std::string card = card_.path();
    // Record 2 becomes private, with a purpose containing '&'. Record 7 becomes business.
    ASSERT_EQ(run({"journal", "set", card, "--date", "2009-03-15", "--record", "2", "--private", "--purpose",
                   "Nákup & servis", "--reason", kLate})
                  .status,
              0);
    ASSERT_EQ(run({"journal", "set", card, "--date", "2009-03-15", "--record", "7", "--business", "--reason", kLate}).status, 0);
    const std::string gpx = home_.file("jazdy.gpx");
    ASSERT_EQ(run({"export", "gpx", card, "--from", "2009-03-15", "--to", "2009-03-15", "-o", gpx}).status, 0);
    std::string text = tripdesk::read_whole_file(gpx);
    // The '&' is escaped as &amp; in desc. The type follows the corrected flag, not the recorded
    // one.
    EXPECT_NE(text.find("<name>15.03.2009 08:00:10 +01:00</name>\n    <desc>Nákup &amp; servis</desc>\n"
                        "    <type>private</type>"),
              std::string::npos)
        << text;
    // Record 7 has no purpose, so it gets no desc element; the type follows right after the name.
    EXPECT_NE(text.find("<name>15.03.2009 10:00:00 +01:00</name>\n    <type>business</type>"), std::string::npos)
        << text;

    // Left out by the corrected flags.
    ASSERT_EQ(run({"--set", "FRM_SETEXP.GpxSkipPrivate=1", "export", "gpx", card, "--from", "2009-03-15", "--to",
                   "2009-03-15", "-o", gpx})
                  .status,
              0);
    text = tripdesk::read_whole_file(gpx);
    EXPECT_EQ(text.find("08:00:10"), std::string::npos) << text;
    EXPECT_NE(text.find("<name>15.03.2009 10:00:00 +01:00</name>"), std::string::npos) << text;
}

TEST_F(JournalCommand, UsageErrors) {
    const std::string card = card_.path();
    // Each case is a usage error with status 2. They are a missing --to, --pdf without a path,
    // nothing to set, both flags at once, record 0 or 2x, 30 February, set without a card, driver
    // without a name, a 7-character key, a non-hex 'g', odometer without --km, and a km of -1 or
    // nan. The last has an extra argument.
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
        // Joins the arguments into one line, so a failing case can be told apart.
        for (const auto& a : args) line += a + " ";
        EXPECT_EQ(run(args).status, 2) << line;
    }
    // No usage error opens or creates the database.
    EXPECT_FALSE(fs::exists(home_.file("tripdesk.sqlite")));
}

// The seal: verify recomputes the chain and the day files' fingerprints.
// Tampering goes around the triggers with the sqlite3 program, as anyone
// holding the file could.
TEST_F(JournalCommand, VerifyFindsATamperedEntryARemovedEntryAndAChangedDayFile) {
    const std::string card = card_.path();
    // The first journal run and one edit give the ledger the 5 entries that verify counts.
    ASSERT_EQ(run({"journal", card, "--from", "2009-03-15", "--to", "2009-03-16", "--offline"}).status, 0);
    ASSERT_EQ(run({"journal", "set", card, "--date", "2009-03-15", "--record", "2", "--purpose", "Porada", "--reason",
                   kLate})
                  .status,
              0);
    const std::vector<std::string> verify{"journal", "verify", card};
    const RunResult intact = run(verify);
    ASSERT_EQ(intact.status, 0) << intact.err;
    EXPECT_EQ(intact.out.rfind("journal intact: 5 entries, head ", 0), 0u) << intact.out;
    // After the fixed text, the head takes exactly 16 characters and is followed by a newline.
    EXPECT_EQ(intact.out.size(), std::string("journal intact: 5 entries, head ").size() + 16 + 1) << intact.out;

    // Refused while the triggers stand.
    const std::string db = home_.file("tripdesk.sqlite");
    // Runs the sqlite3 command-line program with one SQL string on the database file, going around
    // tripdesk itself.
    const auto sqlite = [&](const std::string& sql) {
        return tripdesk::testing::run_program("/usr/bin/sqlite3", {db, sql});
    };
    // While the triggers stand, an UPDATE or DELETE on the ledger fails with a non-zero status,
    // and verify still passes.
    EXPECT_NE(sqlite("UPDATE ledger SET new = 'Výlet' WHERE field = 'purpose'").status, 0);
    EXPECT_NE(sqlite("DELETE FROM ledger WHERE id = 2").status, 0);
    EXPECT_EQ(run(verify).status, 0);

    // The whole database file is kept, so each tampering below starts again from the intact
    // ledger.
    const std::string saved = tripdesk::read_whole_file(db);
    // Dropping ledger_never_changed lets the UPDATE through. verify then finds that entry 5, the
    // purpose, no longer matches its hash.
    ASSERT_EQ(sqlite("DROP TRIGGER ledger_never_changed; UPDATE ledger SET new = 'Výlet' WHERE field = 'purpose'")
                  .status,
              0);
    RunResult broken = run(verify);
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.err.find("entry 5 does not match its hash"), std::string::npos) << broken.err;
    // The journal shows what the file says now; verify is what tells.
    EXPECT_NE(trip_object(journal_json(), 2).find("\"purpose\":\"Výlet\""), std::string::npos);

    tripdesk::testing::write_file(db, saved);
    // Dropping ledger_never_removed lets entry 2 be deleted. verify reports it missing.
    ASSERT_EQ(sqlite("DROP TRIGGER ledger_never_removed; DELETE FROM ledger WHERE id = 2").status, 0);
    broken = run(verify);
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.err.find("entry 2 is missing"), std::string::npos) << broken.err;

    tripdesk::testing::write_file(db, saved);
    ASSERT_EQ(run(verify).status, 0);
    std::string day = tripdesk::read_whole_file(card_.file("150309.GPS"));
    // Flips bit 0x10 of byte 100 of the 15 March day file. Its fingerprint then differs from the
    // one stored when its trips were recorded.
    day[100] = static_cast<char>(day[100] ^ 0x10);
    tripdesk::testing::write_file(card_.file("150309.GPS"), day);
    broken = run(verify);
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.err.find("day file 150309.GPS changed after its trips were recorded"), std::string::npos)
        << broken.err;
    // A period away from that day does not read it.
    EXPECT_EQ(run({"journal", "verify", card, "--from", "2009-03-16", "--to", "2009-03-16"}).status, 1);
    // From 17 to 20 March no day file is read, so the changed file does not fail verify there.
    EXPECT_EQ(run({"journal", "verify", card, "--from", "2009-03-17", "--to", "2009-03-20"}).status, 0);
}

TEST_F(JournalCommand, HistoryListsEveryEntryOfThePeriodWithItsKind) {
    const std::string card = card_.path();
    ASSERT_EQ(run({"journal", card, "--from", "2009-03-15", "--to", "2009-03-15", "--offline"}).status, 0);
    // A correction without a reason is refused and writes nothing.
    const RunResult refused = run({"journal", "set", card, "--date", "2009-03-15", "--record", "7", "--business"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("potrebuje dôvod"), std::string::npos) << refused.err;
    // The partner holds double quotes, to check how history escapes them.
    ASSERT_EQ(run({"journal", "set", card, "--date", "2009-03-15", "--record", "7", "--category", "commute",
                   "--partner", "Firma \"A\"", "--reason", "cesta z domu"})
                  .status,
              0);
    const RunResult h = run({"journal", "history", card, "--from", "2009-03-15", "--to", "2009-03-15", "--json"});
    ASSERT_EQ(h.status, 0) << h.err;
    // History in JSON is an array of entries, each starting with its time.
    EXPECT_EQ(h.out.rfind("[{\"time\":\"", 0), 0u) << h.out;
    // The first journal run recorded a "trip" entry for record 2.
    EXPECT_NE(h.out.find("\"vehicle\":\"BA-123AB\",\"date\":\"2009-03-15\",\"record\":2,\"field\":\"trip\","),
              std::string::npos)
        << h.out;
    EXPECT_NE(h.out.find("\"record\":7,\"field\":\"category\",\"old\":\"\",\"new\":\"commute\","
                         "\"reason\":\"cesta z domu\",\"kind\":\"correction\"}"),
              std::string::npos)
        << h.out;
    // The partner's quotes are escaped as \" in JSON.
    EXPECT_NE(h.out.find("\"field\":\"partner\",\"old\":\"\",\"new\":\"Firma \\\"A\\\"\""), std::string::npos)
        << h.out;
    EXPECT_EQ(h.out.find("\"kind\":\"completion\""), std::string::npos) << h.out;  // 2009 is long past its lock

    const RunResult lines = run({"journal", "history", card, "--from", "2009-03-15", "--to", "2009-03-15"});
    ASSERT_EQ(lines.status, 0) << lines.err;
    // The text history has the vehicle, date, record, field, old and new value, reason and kind,
    // split by " | ". The empty old value leaves two spaces between bars.
    EXPECT_NE(lines.out.find(" | 2009-03-15 | 7 | category |  | commute | cesta z domu | correction\n"),
              std::string::npos)
        << lines.out;
    // The journal shows the category after the correction, and counts it.
    const std::string t7 = trip_object(journal_json(), 7);
    // The category commute makes record 7 not private, while recorded_private stays true.
    EXPECT_NE(t7.find("\"private\":false,\"recorded_private\":true"), std::string::npos) << t7;
}

// A purchase of nothing, for nothing or with a negative amount is refused
// by add and correct alike, in Slovak, and nothing is written: the list
// stays as it was and the next purchase takes the next number.
TEST_F(JournalCommand, APurchaseOutOfRangeIsRefusedInSlovakAndNothingWritten) {
    // Builds a full "purchase add" with the given quantity, net and VAT. All other fields stay
    // fixed.
    const auto add = [](const char* quantity, const char* net, const char* vat) {
        return std::vector<std::string>{"journal", "purchase", "add", "--vehicle", "BA-123AB", "--date", "2009-03-15",
                                        "--kind", "fuel", "--quantity", quantity, "--unit", "l", "--net", net,
                                        "--vat", vat, "--text", "Shell Senec"};
    };
    // Builds a correction of one field of purchase 1, always with a reason, so only the value can
    // be refused.
    const auto correct = [](const char* option, const char* value) {
        return std::vector<std::string>{"journal", "purchase", "correct", "--vehicle", "BA-123AB", "--number", "1",
                                        option, value, "--reason", "preklep"};
    };
    // The valid purchase becomes number 1, and the list JSON is kept as the baseline.
    ASSERT_EQ(run(add("40", "55.20", "11.04")).status, 0);
    const std::vector<std::string> list{"journal", "purchase", "list", "--vehicle", "BA-123AB", "--from",
                                        "2009-03-01", "--to", "2009-03-31", "--json"};
    const std::string before = run(list).out;
    const std::string quantity = "Množstvo nákupu musí byť číslo väčšie ako 0, zadané je ";
    const std::string net = "Cena nákupu bez DPH musí byť číslo väčšie ako 0, zadaná je ";
    const std::string vat = "DPH nákupu musí byť číslo 0 alebo väčšie, zadaná je ";
    // Each refusal gives status 1, not usage status 2, and exactly its message on stderr. The
    // value is shown as parsed, so "-55.20" appears as -55.2.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {add("0", "55.20", "11.04"), quantity + "0"},
        {add("-40", "55.20", "11.04"), quantity + "-40"},
        {add("inf", "55.20", "11.04"), quantity + "inf"},
        {add("40", "0", "0"), net + "0"},
        {add("40", "-55.20", "11.04"), net + "-55.2"},
        {add("40", "55.20", "-11.04"), vat + "-11.04"},
        {correct("--quantity", "0"), quantity + "0"},
        {correct("--net", "-1"), net + "-1"},
        {correct("--vat", "-0.5"), vat + "-0.5"},
    };
    for (const auto& [args, message] : cases) {
        const RunResult r = run(args);
        EXPECT_EQ(r.status, 1) << message;
        EXPECT_EQ(r.err, message + "\n");
        // The list is unchanged after every refusal.
        EXPECT_EQ(run(list).out, before) << message;
    }
    // VAT 0 is a seller who charges none; the number skipped by no refusal.
    const RunResult next = run(add("12.5", "20", "0"));
    EXPECT_EQ(next.status, 0) << next.err;
    // The next purchase is number 2, so none of the refusals used up a number.
    EXPECT_EQ(next.out, "Nákup č. 2 uložený\n");
    // verify over the purchase's days still passes after the refusals.
    const RunResult verify = run({"journal", "verify", card_.path(), "--from", "2009-03-15", "--to", "2009-03-16"});
    EXPECT_EQ(verify.status, 0) << verify.err;
}

// The vehicle's data and the company's go into every output's header; the
// purchases are ledger entries with their totals; --json has the record's
// fields.
TEST_F(JournalCommand, VehicleCompanyAndPurchasesReachEveryOutput) {
    // The vehicle is given in lower case. The values later appear under BA-123AB.
    ASSERT_EQ(run({"journal", "vehicle", "--vehicle", "ba-123ab", "--vin", "WVWZZZ1JZXW000001", "--make", "Škoda",
                   "--model", "Octavia"})
                  .status,
              0);
    // A given value changed is a correction.
    EXPECT_EQ(run({"journal", "vehicle", "--vehicle", "BA-123AB", "--model", "Superb"}).status, 1);
    const RunResult shown = run({"journal", "vehicle", "--vehicle", "BA-123AB", "--model", "Superb", "--reason",
                                 "preklep"});
    ASSERT_EQ(shown.status, 0) << shown.err;
    // With the reason, the command prints the vehicle's record after the change.
    EXPECT_EQ(shown.out, "VIN: WVWZZZ1JZXW000001\nZnačka: Škoda\nModel: Superb\n");

    const std::vector<std::string> fuel{"journal", "purchase", "add", "--vehicle", "BA-123AB", "--date",
                                        "2009-03-15", "--kind", "fuel", "--quantity", "0.2", "--unit", "l",
                                        "--net", "0.30", "--vat", "0.06", "--text", "Shell Senec"};
    const RunResult added = run(fuel);
    ASSERT_EQ(added.status, 0) << added.err;
    EXPECT_EQ(added.out, "Nákup č. 1 uložený\n");
    EXPECT_EQ(run({"journal", "purchase", "correct", "--vehicle", "BA-123AB", "--number", "1", "--net", "0.32"})
                  .status,
              1);  // no reason
    ASSERT_EQ(run({"journal", "purchase", "correct", "--vehicle", "BA-123AB", "--number", "1", "--net", "0.32",
                   "--reason", "zlá suma z bločku"})
                  .status,
              0);
    const RunResult list = run({"journal", "purchase", "list", "--vehicle", "BA-123AB", "--from", "2009-03-01",
                                "--to", "2009-03-31", "--json"});
    ASSERT_EQ(list.status, 0) << list.err;
    // The corrected net 0.32 is listed with one correction counted.
    EXPECT_EQ(list.out, "[{\"number\":1,\"date\":\"2009-03-15\",\"kind\":\"fuel\",\"quantity\":0.2,\"unit\":\"l\","
                        "\"net\":0.32,\"vat\":0.06,\"text\":\"Shell Senec\",\"corrections\":1}]\n");
    // Each of these is a usage error with status 2: missing fields, an unknown kind "beer", and a
    // decimal comma in "1,5".
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"journal", "purchase", "add", "--vehicle", "BA-123AB", "--date", "2009-03-15"},
          {"journal", "purchase", "add", "--vehicle", "BA-123AB", "--date", "2009-03-15", "--kind", "beer",
           "--quantity", "1", "--unit", "l", "--net", "1", "--vat", "0", "--text", ""},
          {"journal", "purchase", "add", "--vehicle", "BA-123AB", "--date", "2009-03-15", "--kind", "fuel",
           "--quantity", "1,5", "--unit", "l", "--net", "1", "--vat", "0", "--text", ""}}) {
        // The length of the argument list tells which case failed.
        EXPECT_EQ(run(bad).status, 2) << bad.size();
    }

    const std::string xlsx = home_.file("kniha.xlsx"), csv = home_.file("kniha.csv"), pdf = home_.file("kniha.pdf");
    const RunResult out = run({"--set", "FRM_SETEXP.JournalCompany=Firma s.r.o.", "--set",
                               "FRM_SETEXP.JournalCompanyId=12345678", "journal", card_.path(), "--from", "2009-03-15",
                               "--to", "2009-03-16", "--offline", "--xlsx", xlsx, "--csv", csv, "--pdf", pdf});
    ASSERT_EQ(out.status, 0) << out.err;
    // The paths are printed as PDF, CSV, XLSX, not in the order the options were given.
    EXPECT_EQ(out.out, pdf + "\n" + csv + "\n" + xlsx + "\n");
    const std::string csv_text = tripdesk::read_whole_file(csv);
    EXPECT_NE(csv_text.find("\"Spoločnosť\";\"Firma s.r.o.\"\r\n\"IČO\";\"12345678\""), std::string::npos) << csv_text;
    EXPECT_NE(csv_text.find("\"Nákupy spolu: bez DPH 0.32, DPH 0.06\""), std::string::npos) << csv_text;
    // 0.20 l over the period's 2.00 km is 0.20 / 2.00 × 100 = 10.00 l/100 km.
    EXPECT_NE(csv_text.find("\"Palivo: 0.20 l, 10.00 l/100 km\""), std::string::npos) << csv_text;
    // openpyxl reads the workbook back: its sheet names, the VIN in B2 of the journal sheet, and
    // the purchase text in H10 of the purchases sheet.
    const auto sheets = tripdesk::testing::run_program(
        "/usr/bin/python3", {"-c",
                             "import sys, openpyxl\n"
                             "wb = openpyxl.load_workbook(sys.argv[1])\n"
                             "print(wb.sheetnames, wb['Kniha jázd']['B2'].value, wb['Nákupy']['H10'].value)",
                             xlsx});
    EXPECT_EQ(sheets.out, "['Kniha jázd', 'Nákupy'] WVWZZZ1JZXW000001 Shell Senec\n") << sheets.err;
    const std::string text = tripdesk::testing::run_program("/usr/bin/pdftotext", {"-layout", pdf, "-"}).out;
    EXPECT_NE(text.find("VIN: WVWZZZ1JZXW000001"), std::string::npos) << text;
    EXPECT_NE(text.find("poradové čísla 1–4"), std::string::npos) << text;

    const std::string json = journal_json();
    EXPECT_EQ(json.rfind("{\"vehicle\":\"BA-123AB\",\"from\":\"2009-03-15\",\"to\":\"2009-03-16\",\"trips\":[{\"seq\":1,",
                         0),
              0u)
        << json;
    // Record 7 keeps the category private with no correction, since the vehicle and purchase
    // entries touch no trip.
    EXPECT_NE(trip_object(json, 7).find("\"partner\":\"\",\"category\":\"private\",\"corrections\":0,"),
              std::string::npos)
        << json;
    // The totals and missing counts are the same as without the vehicle and purchase data.
    EXPECT_NE(json.find("\"commute_km\":0,\"unnamed_drivers\":2,\"odometer_period_start\":null,"
                        "\"odometer_period_end\":null,\"missing\":{\"purpose\":3,\"driver\":4,\"odometer\":4,\"confirmation\":4}}\n"),
              std::string::npos)
        << json;
    // Under the German profile the partner of business trips counts, the driver does not.
    const RunResult de = run({"--set", "FRM_SETEXP.JournalProfile=DE", "journal", card_.path(), "--from",
                              "2009-03-15", "--to", "2009-03-16", "--offline", "--json"});
    // With the DE profile, the missing counts list partner (3 business trips) instead of driver.
    EXPECT_NE(de.out.find("\"missing\":{\"purpose\":3,\"partner\":3,\"odometer\":4,\"confirmation\":4}"), std::string::npos) << de.out;
}

}  // namespace

