// `tripdesk fleet` and `tripdesk fleet report` run as a program over the data
// folder's card images (tests/support/fleet_fixture.h): the JSON against the
// plan's sums, the same answer from the index, the CSV, XLSX and PDF files,
// and the monthly report by mail against the local SMTP server.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "export/smtp_recorder.h"
#include "store/annotations.h"
#include "store/geocoding_cache.h"
#include "store/store.h"
#include "support/files.h"
#include "support/fleet_fixture.h"
#include "support/fleet_regroupings.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using tripdesk::testing::CommandRun;
using tripdesk::testing::TempFolder;

// Each test gets two fresh temporary folders: home_ as the data folder the program is pointed at,
// and out_ for every file the tests write or read back.
class FleetCommand : public ::testing::Test {
protected:
    // Every vehicle of small_fleet gets its card image under _images/<label> with an _image.inf
    // whose first line is the label. The planned corrections are then entered into the store
    // opened on the same home folder.
    void SetUp() override {
        using namespace std::chrono;
        for (const auto& v : tripdesk::testing::small_fleet()) {
            const std::string folder = home_.folder("_images/" + v.label);
            tripdesk::testing::write_planned_vehicle(v, folder);
            tripdesk::testing::write_file(folder + "/_image.inf", v.label + "\r\n\r\n\r\n\r\nFAT\r\n");
        }
        tripdesk::store::Store store = tripdesk::store::Store::open(home_.path(), system_clock::now());
        for (const auto& v : tripdesk::testing::small_fleet()) tripdesk::testing::enter_planned_corrections(store.db(), v);
    }

    // Builds the full command line in a fixed order: first the home folder, the journal time zone
    // set to Europe/Bratislava and the fleet output folder as out_/reports, then each extra
    // setting as its own --set pair, and last the command's own arguments.
    CommandRun run(std::vector<std::string> args, std::vector<std::string> sets = {}) {
        std::vector<std::string> all = {"--home", home_.path(), "--set", "FRM_SETEXP.JournalTimeZone=Europe/Bratislava",
                                        "--set", "FRM_SETEXP.OutputDirFleet=" + out_.path() + "reports"};
        for (const std::string& s : sets) all.insert(all.end(), {"--set", s});
        all.insert(all.end(), args.begin(), args.end());
        return tripdesk::testing::run_tripdesk(all);
    }

    // Python over a file: prints what `script` prints with `path` as sys.argv[1].
    static std::string python(const std::string& script, const std::string& path) {
        // Script and path are each wrapped in single quotes for the shell, so the scripts here
        // must not contain a single quote and use double quotes throughout.
        const CommandRun r = tripdesk::testing::run_shell("/usr/bin/python3 -c '" + script + "' '" + path + "'");
        // EXPECT rather than ASSERT lets this value-returning helper record the failure; the
        // caller still compares whatever was printed.
        EXPECT_EQ(r.status, 0) << r.err;
        return r.out;
    }

    TempFolder home_, out_;
};

TEST_F(FleetCommand, JsonGivesEveryVehicleMonthOfThePlanAndTheIndexTheSameAnswer) {
    const CommandRun first = run({"fleet", "--from", "2026-03-01", "--to", "2026-04-30", "--json", "--offline"});
    ASSERT_EQ(first.status, 0) << first.err;
    tripdesk::testing::write_file(out_.file("fleet.json"), first.out);
    // Prints one line for the range, then one per vehicle month with its four km sums at four
    // decimals, then one per driver month. The comparison therefore checks each number without
    // depending on how the JSON is laid out.
    const std::string rows = python(
        "import json,sys\n"
        "d=json.load(open(sys.argv[1]))\n"
        "print(d[\"from\"], d[\"to\"])\n"
        "for v in d[\"vehicles\"]:\n"
        "  for m in v[\"months\"]:\n"
        "    print(v[\"label\"], m[\"month\"], m[\"days\"], m[\"trips\"], \"%.4f %.4f %.4f %.4f\" % (m[\"km\"], m[\"business_km\"], m[\"private_km\"], m[\"commute_km\"]), m[\"driving_s\"], m[\"max_speed\"], \",\".join(m[\"drivers\"]))\n"
        "for r in d[\"drivers\"]:\n"
        "  for m in r[\"months\"]:\n"
        "    print(r[\"key\"], m[\"month\"], m[\"trips\"], \"%.4f %.4f %.4f %.4f\" % (m[\"km\"], m[\"business_km\"], m[\"private_km\"], m[\"commute_km\"]))\n",
        out_.file("fleet.json"));
    std::string expected = "2026-03-01 2026-04-30\n";
    // The expected vehicle lines follow small_fleet's order, with months 3 then 4 for each vehicle
    // and drivers joined by commas as ",".join does.
    for (const auto& v : tripdesk::testing::small_fleet()) {
        for (int month : {3, 4}) {
            const auto m = tripdesk::testing::planned_month(v, month);
            std::string drivers;
            for (const std::string& d : m.drivers) drivers += (drivers.empty() ? "" : ",") + d;
            char line[256];
            // driving_s is cast to long long to match %lld, whatever its own integer type is.
            std::snprintf(line, sizeof line, "%s 2026-%02d %d %d %.4f %.4f %.4f %.4f %lld %d %s\n", v.label.c_str(),
                          month, m.days, m.trips, m.km, m.business_km, m.private_km, m.commute_km,
                          static_cast<long long>(m.driving_s), m.max_speed, drivers.c_str());
            expected += line;
        }
    }
    // Per driver key and month, across the vehicles with keys.
    struct DriverSums {
        int trips = 0;
        double km = 0, business = 0, priv = 0, commute = 0;
    };
    // A std::map keyed by driver key text and month visits its entries by ascending key, then
    // month. That is the order the driver lines are expected in.
    std::map<std::pair<std::string, int>, DriverSums> drivers;
    for (const auto& v : tripdesk::testing::small_fleet()) {
        // Vehicles without keys add no driver rows.
        if (!v.with_keys) continue;
        for (const auto& t : v.trips) {
            DriverSums& d = drivers[{tripdesk::testing::planned_key_text(t.key), t.month}];
            // Km is records times trian over 10000: 300 records with trian 280 give 300*280/10000
            // = 8.4 km.
            const double km = t.records * t.trian / 10000.0;
            ++d.trips;
            // After the total, each trip's km goes to exactly one sum. Commute trips go to
            // commute; other trips go to private when the recorded and corrected private flags
            // differ, and to business otherwise.
            d.km += km;
            (t.commute ? d.commute : t.recorded_private != t.corrected_private ? d.priv : d.business) += km;
        }
    }
    for (const auto& [key_month, d] : drivers) {
        char line[256];
        std::snprintf(line, sizeof line, "%s 2026-%02d %d %.4f %.4f %.4f %.4f\n", key_month.first.c_str(),
                      key_month.second, d.trips, d.km, d.business, d.priv, d.commute);
        expected += line;
    }
    EXPECT_EQ(rows, expected);

    // A second identical run must print byte for byte the same JSON as the first.
    const CommandRun second = run({"fleet", "--from", "2026-03-01", "--to", "2026-04-30", "--json", "--offline"});
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.out, first.out);
}

// Offline, an exception's place comes from the addresses the database
// keeps (read all at once) and else from the towns.
TEST_F(FleetCommand, PlacesComeFromTheCachedAddressesOffline) {
    {
        using namespace std::chrono;
        // The braces end the store and the cache before the program is run.
        tripdesk::store::Store store = tripdesk::store::Store::open(home_.path(), system_clock::now());
        // The address is stored for 48.1, 17.1 under the service URL, dated 3 March 2026.
        tripdesk::store::GeocodingCache cache(store.db(), 30);
        // Where AA-111AA's spell above 130 km/h on 3 March starts.
        cache.put(48.1, 17.1, "https://geo.test/", "Hlavná 1, Trnava",
                  tripdesk::CalendarDate{year(2026), month(3), day(3)});
    }
    // GeoService names the same URL the entry was stored under, and GeoCacheDays of 100000 keeps
    // an entry dated 3 March 2026 within the allowed age.
    const CommandRun r = run({"fleet", "--from", "2026-03-01", "--to", "2026-03-31", "--json", "--offline"},
                             {"FRM_MAIN.GeoService=https://geo.test/", "FRM_MAIN.GeoCacheDays=100000"});
    ASSERT_EQ(r.status, 0) << r.err;
    tripdesk::testing::write_file(out_.file("fleet.json"), r.out);
    // Only speeding exceptions are printed, and exactly one is expected, with the cached address
    // as its place.
    EXPECT_EQ(python("import json,sys\n"
                     "for e in json.load(open(sys.argv[1]))[\"exceptions\"]:\n"
                     "  if e[\"kind\"] == \"speeding\": print(e[\"vehicle\"], e[\"date\"], e[\"place\"])\n",
                     out_.file("fleet.json")),
              "AA-111AA 2026-03-03 Hlavná 1, Trnava\n");
}

TEST_F(FleetCommand, WritesTheTablesAsCsvXlsxAndPdf) {
    // CisloDel set to a comma makes the CSV's decimals use commas (10,60), while the XLSX keeps
    // real numbers (10.6).
    const CommandRun r = run({"fleet", "--from", "2026-03-01", "--to", "2026-03-31", "--offline", "--csv",
                              out_.file("f.csv"), "--xlsx", out_.file("f.xlsx"), "--pdf", out_.file("f.pdf")},
                             {"FRM_MAIN.CisloDel=,"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Standard output lists the written files as PDF, CSV, XLSX, one per line, not in the order
    // the options were given.
    EXPECT_EQ(r.out, out_.file("f.pdf") + "\n" + out_.file("f.csv") + "\n" + out_.file("f.xlsx") + "\n");

    const std::string csv = tripdesk::testing::read_file(out_.file("f.csv"));
    // rfind with start position 0 can only match at the very beginning, so this checks that the
    // CSV starts with the vehicles heading and its header row.
    EXPECT_EQ(csv.rfind("\"Vozidlá\"\r\n\"Vozidlo\";\"Mesiac\";\"Dni\";\"Jazdy\";\"km\";", 0), 0u) << csv;
    // BB-222BB in March: 300 steps of 28 m and 100 of 22 m, the second trip private.
    EXPECT_NE(csv.find("\"BB-222BB\";\"2026-03\";1;2;10,60;8,40;2,20;0,00;\"1:06\";100;\"\"\r\n"), std::string::npos)
        << csv;
    // The drivers' and exceptions' tables follow as their own sections, each heading on its own
    // CRLF-terminated line.
    EXPECT_NE(csv.find("\r\n\"Vodiči\"\r\n"), std::string::npos);
    EXPECT_NE(csv.find("\r\n\"Výnimky\"\r\n"), std::string::npos);

    // openpyxl rows are 1-based: row 1 holds the column headings and row 3 the BB-222BB March row,
    // whose counts and km must be read back as numbers, not text.
    EXPECT_EQ(python("import openpyxl,sys\n"
                     "b=openpyxl.load_workbook(sys.argv[1])\n"
                     "print(b.sheetnames)\n"
                     "s=b[\"Vozidlá\"]\n"
                     "print([c.value for c in s[1]][:5])\n"
                     "print([c.value for c in s[3]][:7])\n",
                     out_.file("f.xlsx")),
              "['Vozidlá', 'Vodiči', 'Výnimky']\n"
              "['Vozidlo', 'Mesiac', 'Dni', 'Jazdy', 'km']\n"
              "['BB-222BB', '2026-03', 1, 2, 10.6, 8.4, 2.2]\n");

    // pdftotext with -layout writes the PDF's text to standard output. The title with the period's
    // dates and a vehicle label must appear there.
    const CommandRun text = tripdesk::testing::run_shell("pdftotext -layout '" + out_.file("f.pdf") + "' -");
    EXPECT_NE(text.out.find("Vozový park 01.03.2026 - 31.03.2026"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("BB-222BB"), std::string::npos) << text.out;
}

TEST_F(FleetCommand, MonthlyReportGoesIntoItsFolderAndByMail) {
    tripdesk::testing::SmtpServerFixture smtp({});
    const CommandRun r = run({"fleet", "report", "--month", "2026-04", "--mail", "--offline"},
                             {"EMAIL.Host=127.0.0.1", "EMAIL.Security=none", "EMAIL.Port=" + std::to_string(smtp.port()),
                              "EMAIL.Username=", "EMAIL.Address=sef@firma.sk", "EMAIL.Sender=jazdy@firma.sk"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string folder = out_.path() + "reports/";
    // Output lists the PDF and XLSX in the report folder, named after the month, then the line
    // saying the mail was sent.
    EXPECT_EQ(r.out, folder + "Vozovy_park_2026-04.pdf\n" + folder + "Vozovy_park_2026-04.xlsx\n" +
                         " - prehľad vozového parku za mesiac 2026-04 bol úspešne odoslaný ...\n");
    EXPECT_TRUE(fs::is_regular_file(folder + "Vozovy_park_2026-04.pdf"));
    // Exactly one message must arrive, and it must carry both files.
    ASSERT_EQ(smtp.count(), 1);
    const auto message = smtp.message(0);
    EXPECT_EQ(message.subject(), "Vozový park - mesačný prehľad 2026-04");
    EXPECT_NE(message.attachment_list().find("Vozovy_park_2026-04.pdf\t"), std::string::npos) << message.attachment_list();
    EXPECT_NE(message.attachment_list().find("Vozovy_park_2026-04.xlsx\t"), std::string::npos) << message.attachment_list();
    // The received XLSX attachment must equal the file left in the folder, byte for byte.
    EXPECT_EQ(message.attachment(1, "Vozovy_park_2026-04.xlsx"),
              tripdesk::testing::read_file(folder + "Vozovy_park_2026-04.xlsx"));
}

// Merged and split with `journal merge` and `journal split`: the fleet's JSON
// and CSV count each regrouped month's trips, and its commute, as the
// journal of that month does.
TEST_F(FleetCommand, JsonAndCsvCountTheTripsTheJournalCountsAfterMergesAndSplits) {
    // A regrouping whose at is 0 is a merge at its record; any other at splits that record at that
    // point. All of them run before the fleet is asked.
    for (const auto& g : tripdesk::testing::small_fleet_regroupings()) {
        const std::string card = home_.path() + "_images/" + g.label;
        const std::string date = tripdesk::iso_date(tripdesk::testing::regrouped_date(g));
        const CommandRun r = g.at == 0 ? run({"journal", "merge", card, "--date", date, "--record",
                                              std::to_string(g.record), "--reason", "zastávka"})
                                       : run({"journal", "split", card, "--date", date, "--record",
                                              std::to_string(g.record), "--at", std::to_string(g.at), "--reason",
                                              "dve cesty"});
        ASSERT_EQ(r.status, 0) << r.err;
    }
    const CommandRun fleet = run({"fleet", "--from", "2026-03-01", "--to", "2026-04-30", "--json", "--offline"});
    ASSERT_EQ(fleet.status, 0) << fleet.err;
    tripdesk::testing::write_file(out_.file("fleet.json"), fleet.out);
    const CommandRun table =
        run({"fleet", "--from", "2026-03-01", "--to", "2026-04-30", "--offline", "--csv", out_.file("f.csv")},
            {"FRM_MAIN.CisloDel=."});
    ASSERT_EQ(table.status, 0) << table.err;
    const std::string csv = tripdesk::testing::read_file(out_.file("f.csv"));
    for (const auto& g : tripdesk::testing::small_fleet_regroupings()) {
        const std::string month = g.month == 3 ? "2026-03" : "2026-04";
        SCOPED_TRACE(g.label + " " + month);
        // Month 3 maps to a March journal ending on the 31st; any other month maps to April ending
        // on the 30th.
        const CommandRun journal =
            run({"journal", home_.path() + "_images/" + g.label, "--from", month + "-01", "--to",
                 month + (g.month == 3 ? "-31" : "-30"), "--json", "--offline"});
        ASSERT_EQ(journal.status, 0) << journal.err;
        tripdesk::testing::write_file(out_.file("journal.json"), journal.out);
        // The journal's trip count and its commute km at two decimals are the reference that both
        // fleet outputs must match.
        const std::string journal_says = python("import json,sys\n"
                                                "d=json.load(open(sys.argv[1]))\n"
                                                "print(len(d[\"trips\"]), \"%.2f\" % d[\"commute_km\"])\n",
                                                out_.file("journal.json"));
        const std::string fleet_says = python("import json,sys\n"
                                              "for v in json.load(open(sys.argv[1]))[\"vehicles\"]:\n"
                                              "  for m in v[\"months\"]:\n"
                                              "    if v[\"label\"] == \"" + g.label + "\" and m[\"month\"] == \"" +
                                                  month + "\": print(m[\"trips\"], \"%.2f\" % m[\"commute_km\"])\n",
                                              out_.file("fleet.json"));
        EXPECT_EQ(fleet_says, journal_says);
        // The CSV's row: vehicle, month, days, trips, km, business, private, commute km, ...
        const std::string lead = "\"" + g.label + "\";\"" + month + "\";";
        // The CSV row is found by its quoted label and month, cut at its CRLF and split on
        // semicolons.
        const size_t at = csv.find(lead);
        ASSERT_NE(at, std::string::npos) << csv;
        std::vector<std::string> cells;
        std::stringstream line(csv.substr(at, csv.find("\r\n", at) - at));
        for (std::string cell; std::getline(line, cell, ';');) cells.push_back(cell);
        ASSERT_GE(cells.size(), 8u);
        // Cell 3 holds the trips and cell 7 the commute km. The last character dropped from
        // journal_says is the newline that print adds.
        EXPECT_EQ(cells[3] + " " + cells[7], journal_says.substr(0, journal_says.size() - 1)) << csv;
    }
}

TEST_F(FleetCommand, RefusesWhatItCannotDo) {
    TempFolder empty;
    // Run without the test's usual settings on an empty home folder: with no card images, the
    // status is 1 and the message names the _images/ folder.
    const CommandRun none =
        tripdesk::testing::run_tripdesk({"--home", empty.path(), "fleet", "--from", "2026-03-01", "--to", "2026-03-31"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, "Žiadne vozidlá: v priečinku \"" + empty.path() + "_images/\" nie je obraz jednotky.\n");
    // Argument errors give status 2: no --to, an impossible 30 February, month 13, a month without
    // its leading zero, and report without --month.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"fleet", "--from", "2026-03-01"},
             {"fleet", "--from", "2026-03-01", "--to", "2026-02-30"},
             {"fleet", "report", "--month", "2026-13"},
             {"fleet", "report", "--month", "2026-3"},
             {"fleet", "report"},
         }) {
        const CommandRun r = run(args);
        EXPECT_EQ(r.status, 2) << args.back() << ": " << r.err;
    }
    // A setting value that cannot be read gives status 1, and the message names the key and the
    // rejected value.
    const CommandRun bad_hours = run({"fleet", "--from", "2026-03-01", "--to", "2026-03-31"},
                                     {"FRM_SETEXP.JournalWorkHours=weekdays"});
    EXPECT_EQ(bad_hours.status, 1);
    EXPECT_NE(bad_hours.err.find("JournalWorkHours: \"weekdays\""), std::string::npos) << bad_hours.err;
}

}  // namespace
