// The stop list over day files built word by word, with a recording lookup
// in place of the web service.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <sstream>

#include "export/stops/stop_list.h"
#include "support/cancelling_progress.h"
#include "support/files.h"
#include "support/local_server.h"
#include "support/recording_progress.h"
#include "support/temp_folder.h"
#include "track/day_file_writer.h"
#include "common/atomic_file.h"
#include "common/c_format.h"

namespace tripdesk::stops {
namespace {

using tripdesk::testing::CancellingProgress;
using tripdesk::testing::folder_entries;
using tripdesk::testing::read_file;
using tripdesk::testing::RecordingProgress;
using tripdesk::testing::TempFolder;
using track::DayFileWriter;
using track::fix;

// One call's arguments, kept so tests can check which key, pause and position each stop was looked
// up with.
struct Lookup {
    std::string key;
    int pause_ms;
    double lat, lon;
};

// Stands in for the address service: every call is appended to asked and answered as found, so no
// network is used and asked.size() equals the number of lookups the list made.
class RecordingLookup final : public geo::AddressLookup {
public:
    std::vector<Lookup> asked;
    std::string reply;  // empty: "Adresa <n>"
    geo::AddressReply lookup(const std::string& key, int pause_ms, double lat, double lon) override {
        asked.push_back({key, pause_ms, lat, lon});
        // The number is taken after the push, so it is the call's 1-based position: the first
        // lookup gets "Adresa 1" and the third "Adresa 3", which shows in a row's address cell
        // which lookup filled it.
        return {true, reply.empty() ? "Adresa " + std::to_string(asked.size()) : reply, {}};
    }
};

// The column header expected as the second line of every list, with the CRLF line ending the file
// uses.
const std::string kTitleHeader =
    "\"Poradie\";\"Dátum\";\"Začiatok\";\"Koniec\";\"Čas státia\";\"Sekúnd\";\"Čas jazdy\";\"Sekúnd\";"
    "\"Trasa [km]\";\"Sukr. [km]\";\"Priem [km/h]\";\"Max [km/h]\";\"Adresa miesta zastavenia\"\r\n";
// Thirteen empty quoted cells, one per header column; the list has it after the header and as its
// last row.
const std::string kEmpty = "\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\"\r\n";

// The rows of the file between the header block and the end, one per line.
std::vector<std::string> stop_rows(const std::string& csv) {
    std::vector<std::string> rows;
    std::istringstream in(csv);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        if (++n <= 3) continue;
        // getline splits at LF only, so the CR of each CRLF stays on the line and is removed here
        // so rows compare against literals without line ends.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        rows.push_back(line);
    }
    return rows;
}

// rfind from position 0 can only match at index 0, so this is true exactly when text begins with
// prefix; an empty prefix always matches.
bool starts_with(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// Each test gets a fresh temporary folder used both as card folder and output folder, default
// options, and a lookup and progress whose records accumulate across calls of run within one test.
class StopList : public ::testing::Test {
protected:
    TempFolder dir;
    StopListOptions options;
    RecordingLookup lookup;
    RecordingProgress progress;

    // Writes the list for vehicle BA-123AB from day files in the temporary folder and returns the
    // file as written; name may hold subfolders, and an IoError or Cancelled from write_stop_list
    // passes through to the test.
    std::string run(const std::vector<StopListRow>& rows, const std::string& name = "stops.CSV") {
        write_stop_list(dir.path() + name, "BA-123AB", dir.path(), rows, options, lookup, progress);
        return read_file(dir.path() + name);
    }
};

// 15 March 2009: departure at 08:00, a trip, a 10-minute stop, a stop of
// exactly the threshold, an invalid record with speed 300, the last record.
DayFileWriter march_15() {
    // The fixes are written in local clock time; under the default options the expected rows show
    // them one hour later.
    DayFileWriter f(track::kMarkerWithKey);
    f.add(fix(15, 3, 2009).time(8, 0, 0).new_trip().speed(0).trian(0).lat(48.10f).lon(17.10f));
    f.add(fix(15, 3, 2009).time(8, 10, 0).speed(60).trian(50000).lat(48.20f).lon(17.20f));
    f.add(fix(15, 3, 2009).time(8, 20, 0).speed(40).trian(30000).lat(48.30f).lon(17.30f));
    f.add(fix(15, 3, 2009).time(8, 30, 0).new_trip().speed(0).trian(0).lat(48.31f).lon(17.31f));
    // The pause from 08:30:00 to 08:31:50 lasts 110 s, exactly the threshold, so the expected rows
    // skip it.
    f.add(fix(15, 3, 2009).time(8, 31, 50).new_trip().speed(10).trian(1000).lat(48.40f).lon(17.40f));
    f.add(fix(15, 3, 2009).time(8, 35, 0).speed(300).trian(500).lat(48.45f).lon(17.45f));
    f.add(fix(15, 3, 2009).time(8, 40, 0).speed(20).trian(2000).lat(48.50f).lon(17.50f));
    return f;
}

// The expected distances read trian as 10000 per km: 50000 + 30000 gives 8.00 for row 002 and 1000
// + 500 + 2000 gives 0.35 for row 003; 60 and 300 are the highest speeds of those trips.
TEST_F(StopList, RowsOfADayWithTitleHeaderAndSeparators) {
    march_15().save(dir.path() + "150309.GPS");
    options.service_key = "KEY";
    // One grid row: the date as the grid shows it and the day file name relative to the card
    // folder.
    const std::string csv = run({{"15/03/09", "150309.GPS"}});

    // The title line names the vehicle and the full output path, quoted as one cell.
    EXPECT_EQ(csv.substr(0, csv.find("\r\n") + 2),
              "\"Zoznam zastavení pre vozidlo: BA-123AB (" + dir.path() + "stops.CSV)\"\r\n");
    EXPECT_EQ(csv.substr(csv.find("\r\n") + 2, kTitleHeader.size() + kEmpty.size()), kTitleHeader + kEmpty);
    EXPECT_EQ(stop_rows(csv), (std::vector<std::string>{
                                  // First row: arrival 00:00:00, stop = time of day of the departure.
                                  "001;15/03/2009;00:00:00;09:00:00;09:00:00;32400;00:00:00;0;0.00;0.00;0;0;\"Adresa 1\"",
                                  "002;15/03/2009;09:20:00;09:30:00;00:10:00;600;00:20:00;1200;8.00;0.00;33;60;\"Adresa 2\"",
                                  // The 110 s stop at 09:31:50 is not listed; speed 300 counts.
                                  "003;15/03/2009;09:31:50;09:40:00;00:08:10;490;00:01:50;110;0.35;0.00;110;300;\"Adresa 3\"",
                                  "\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\"",
                              }));
    // One lookup per listed row, the first row included; the skipped 110 s pause and the closing
    // empty row cause none.
    ASSERT_EQ(lookup.asked.size(), 3u);
    EXPECT_EQ(lookup.asked[0].key, "KEY");
    // The key comes from options.service_key; the pause of 100 ms is what the default options
    // pass.
    EXPECT_EQ(lookup.asked[0].pause_ms, 100);
    // Each stop is looked up where the trip before it ended.
    EXPECT_FLOAT_EQ(lookup.asked[0].lat, 48.10f);
    EXPECT_FLOAT_EQ(lookup.asked[1].lat, 48.30f);
    EXPECT_FLOAT_EQ(lookup.asked[1].lon, 17.30f);
    // An invalid record (speed 300) does not move the stop position.
    EXPECT_FLOAT_EQ(lookup.asked[2].lat, 48.40f);
    // One title for the whole run; the first status names the day file, the second the first
    // lookup, and the last closes the run.
    EXPECT_EQ(progress.titles, std::vector<std::string>{"Export zoznamu zastávok ..."});
    EXPECT_EQ(progress.statuses.front(), " - spracovanie súboru: \"" + dir.path() + "150309.GPS\" ...");
    EXPECT_EQ(progress.statuses.at(1), " - reverzný geocoding Google Maps: 15/03/2009 zastavenie č: 1 ...");
    EXPECT_EQ(progress.last_status(), " - exportovanie zoznamu zastavení dokončené ...");
}

TEST_F(StopList, StatusNamesTheDayFileInACardFolderGivenWithoutFinalSeparator) {
    march_15().save(dir.path() + "150309.GPS");
    std::string folder = dir.path();
    // Drops the trailing separator, so the list has to add "/" itself when joining folder and file
    // name.
    folder.pop_back();
    write_stop_list(dir.path() + "stops.CSV", "BA-123AB", folder, {{"15/03/09", "150309.GPS"}}, options, lookup,
                    progress);
    EXPECT_EQ(progress.statuses.front(), " - spracovanie súboru: \"" + folder + "/150309.GPS\" ...");
}

TEST_F(StopList, StopOfExactlyTheThresholdIsNotListedOneSecondMoreIs) {
    const struct {
        int stop_seconds;
        size_t rows;  // first row, the stop when listed, the last record
    } cases[] = {{110, 2}, {111, 3}};
    for (const auto& c : cases) {
        DayFileWriter f(track::kMarkerImported);
        f.add(fix(2, 1, 2010).time(10, 0, 0).speed(30).lat(48.f).lon(17.f));
        f.add(fix(2, 1, 2010).time(10, 5, 0).speed(30).trian(100).lat(48.1f).lon(17.1f));
        f.add(fix(2, 1, 2010).time(10, 5, 0).new_trip().speed(0).lat(48.1f).lon(17.1f));
        // The pause starts at 10:05:00 and lasts stop_seconds: 110 gives 10:06:50 and 111 gives
        // 10:06:51, minute and second split by /60 and %60.
        f.add(fix(2, 1, 2010).time(10, 5 + c.stop_seconds / 60, c.stop_seconds % 60).new_trip().speed(0).lat(48.1f).lon(17.1f));
        f.add(fix(2, 1, 2010).time(10, 20, 0).speed(50).trian(100).lat(48.2f).lon(17.2f));
        // Each case overwrites the same day file, and run rewrites the same stops.CSV.
        f.save(dir.path() + "020110.GPS");
        const auto rows = stop_rows(run({{"02/01/10", "020110.GPS"}}));
        EXPECT_EQ(rows.size(), c.rows + 1) << c.stop_seconds;  // + the empty row
        if (c.rows == 3) {
            // The listed stop runs from 11:05:00 to 11:06:51, the fixes one hour on, and lasts
            // exactly 111 s.
            EXPECT_TRUE(starts_with(rows[1], "002;02/01/2010;11:05:00;11:06:51;00:01:51;111;")) << rows[1];
        }
    }
}

TEST_F(StopList, InvalidLastRecordWritesNoClosingRow) {
    DayFileWriter f(track::kMarkerImported);
    f.add(fix(3, 1, 2010).time(7, 0, 0).speed(10).lat(48.f).lon(17.f));
    f.add(fix(3, 1, 2010).time(7, 30, 0).speed(10).trian(100).lat(48.f).lon(17.f));
    f.add(fix(3, 1, 2010).time(7, 20, 0).speed(10).trian(100).lat(48.f).lon(17.f));  // goes back in time
    f.save(dir.path() + "030110.GPS");
    const auto rows = stop_rows(run({{"03/01/10", "030110.GPS"}}));
    // The last record is invalid because its time precedes the one before it, so only the first
    // row and the empty row remain.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].substr(0, 3), "001");
    // kEmpty without its CRLF, since stop_rows strips line ends.
    EXPECT_EQ(rows[1], kEmpty.substr(0, kEmpty.size() - 2));
}

TEST_F(StopList, RecordsOfAnotherDateOrOutOfRangeTimesAreInvalid) {
    DayFileWriter f(track::kMarkerImported);
    f.add(fix(4, 1, 2010).time(6, 0, 0).speed(10).lat(48.f).lon(17.f));
    f.add(fix(5, 1, 2010).time(7, 0, 0).speed(10).lat(48.f).lon(17.f));   // another day's file
    f.add(fix(4, 1, 2010).time(23, 60, 0).speed(10).lat(48.f).lon(17.f));  // minute 60
    f.save(dir.path() + "040110.GPS");
    const auto rows = stop_rows(run({{"04/01/10", "040110.GPS"}}));
    EXPECT_EQ(rows.size(), 2u);  // the first row only, no closing row
}

TEST_F(StopList, NumbersRestartPerFileAndSeparatorsAndCoefficientFollowTheSettings) {
    for (int day : {6, 7}) {
        DayFileWriter f(track::kMarkerImported);
        f.add(fix(day, 1, 2010).time(9, 0, 0).speed(40).lat(48.f).lon(17.f));
        f.add(fix(day, 1, 2010).time(9, 30, 0).speed(41).trian(123456).priv().lat(48.1f).lon(17.1f));
        f.save(dir.path() + track::day_file_name(day, 1, 10));
    }
    options.date_separator = ".";
    options.decimal_separator = ",;";
    // Offset 0 leaves the fix times unshifted: 09:00 stays 09:00 in the rows.
    options.time_offset_half_hours = 0;
    // With coefficient 2.0, trian 123456 (12.3456 km at 10000 per km) is expected as 24,69, in
    // both the trip and the private column because the second fix is private.
    options.day_file.koeficient = 2.0;
    const auto rows = stop_rows(run({{"06/01/10", "060110.GPS"}, {"07/01/10", "070110.GPS"}}));
    // Three rows per file; 001 at indexes 0 and 3 shows the numbering restarting with each day
    // file.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0].substr(0, 15), "001;06.01.2010;");
    // The private flag changes at 09:30: a stop row (of the last record too).
    EXPECT_EQ(rows[1], "002;06.01.2010;09:00:00;09:30:00;00:30:00;1800;00:00:00;0;24,69;24,69;41;41;\"Adresa 2\"");
    EXPECT_EQ(rows[3].substr(0, 15), "001;07.01.2010;");
    EXPECT_EQ(rows[4].substr(0, 4), "002;");
}

TEST_F(StopList, PrivateStopGetsItsTextWithoutALookupWhenPrivateTripsCount) {
    DayFileWriter f(track::kMarkerImported);
    f.add(fix(8, 1, 2010).time(9, 0, 0).speed(40).lat(48.f).lon(17.f));
    f.add(fix(8, 1, 2010).time(9, 30, 0).speed(40).trian(100).priv().lat(48.1f).lon(17.1f));
    f.add(fix(8, 1, 2010).time(10, 0, 0).speed(40).trian(100).lat(48.2f).lon(17.2f));
    f.save(dir.path() + "080110.GPS");
    // With private trips counted, the private stop is listed with a fixed text and the service is
    // not asked for it.
    options.ignore_private = false;
    const auto rows = stop_rows(run({{"08/01/10", "080110.GPS"}}));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_NE(rows[1].find(";\"Súkromná jazda !!!\""), std::string::npos) << rows[1];
    EXPECT_NE(rows[2].find(";\"Adresa 2\""), std::string::npos) << rows[2];
    // Two calls, for the first row and the third, which is why the third row's address is "Adresa
    // 2".
    EXPECT_EQ(lookup.asked.size(), 2u);
}

TEST_F(StopList, ShortTripsMakeNoStopWhenIgnored) {
    auto day = [&] {
        DayFileWriter f(track::kMarkerImported);
        f.add(fix(9, 1, 2010).time(9, 0, 0).speed(40).lat(48.f).lon(17.f));
        // 29999 is just under 3 km at 10000 per km; with the 50000 of the next trip it makes
        // 79999, shown as 8.00.
        f.add(fix(9, 1, 2010).time(9, 10, 0).speed(40).trian(29999).lat(48.1f).lon(17.1f));
        f.add(fix(9, 1, 2010).time(9, 30, 0).new_trip().speed(0).lat(48.1f).lon(17.1f));
        f.add(fix(9, 1, 2010).time(9, 40, 0).speed(40).trian(50000).lat(48.2f).lon(17.2f));
        f.add(fix(9, 1, 2010).time(10, 0, 0).new_trip().speed(0).lat(48.2f).lon(17.2f));
        f.add(fix(9, 1, 2010).time(10, 10, 0).speed(40).lat(48.3f).lon(17.3f));
        return f;
    };
    day().save(dir.path() + "090110.GPS");
    options.ignore_short_trips = true;
    const auto rows = stop_rows(run({{"09/01/10", "090110.GPS"}}));
    // First row, the stop at 10:00 after 8 km (the 3 km trip ran on), the last record.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_TRUE(starts_with(rows[1], "002;09/01/2010;10:40:00;11:00:00;00:20:00;1200;")) << rows[1];
    EXPECT_NE(rows[1].find(";8.00;"), std::string::npos) << rows[1];
    options.ignore_short_trips = false;
    // Without the option the short trip ends in a stop of its own, one row more.
    EXPECT_EQ(stop_rows(run({{"09/01/10", "090110.GPS"}})).size(), 5u);
}

TEST_F(StopList, ShiftAcrossMidnightKeepsStopLengths) {
    DayFileWriter f(track::kMarkerImported);
    f.add(fix(10, 1, 2010).time(22, 50, 0).speed(40).lat(48.f).lon(17.f));
    f.add(fix(10, 1, 2010).time(23, 5, 0).new_trip().speed(0).lat(48.f).lon(17.f));
    f.add(fix(10, 1, 2010).time(23, 30, 0).speed(40).lat(48.f).lon(17.f));
    f.save(dir.path() + "100110.GPS");
    const auto rows = stop_rows(run({{"10/01/10", "100110.GPS"}}));  // +1 hour
    ASSERT_EQ(rows.size(), 4u);
    // Shifted by one hour, 22:50 and 23:05 become 23:50 and 00:05; the length is still 900 s
    // although the clock times wrap past midnight.
    EXPECT_TRUE(starts_with(rows[1], "002;10/01/2010;23:50:00;00:05:00;00:15:00;900;")) << rows[1];
}

TEST_F(StopList, AddressesCannotRunAsFormulasOrBreakTheCell) {
    const struct {
        const char* address;
        const char* cell;
    } cases[] = {
        {"Hlavná 1, Bratislava", "\"Hlavná 1, Bratislava\""},
        {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
        {"+421", "\"'+421\""},
        {"-1", "\"'-1\""},
        {"@SUM(A1)", "\"'@SUM(A1)\""},
        {"a \"b\"", "\"a \"\"b\"\"\""},
    };
    DayFileWriter f(track::kMarkerImported);
    f.add(fix(11, 1, 2010).time(9, 0, 0).speed(40).lat(48.f).lon(17.f));
    f.save(dir.path() + "110110.GPS");
    // Each case rewrites the list from the one-record day, whose only row is the first row, ending
    // with the address cell.
    for (const auto& c : cases) {
        lookup.reply = c.address;
        const auto rows = stop_rows(run({{"11/01/10", "110110.GPS"}}));
        const std::string& row = rows.at(0);
        // Compares the row's tail: inner quotes are doubled, and a leading =, +, - or @ gets an
        // apostrophe so a spreadsheet takes the cell as text.
        EXPECT_EQ(row.substr(row.size() - std::string(c.cell).size()), c.cell) << row;
    }
}

TEST_F(StopList, MissingFoldersOfTheOutputAreCreated) {
    march_15().save(dir.path() + "150309.GPS");
    // The subfolders home and _HTML_files do not exist beforehand.
    const std::string csv = run({{"15/03/09", "150309.GPS"}}, "home/_HTML_files/stops.CSV");
    EXPECT_EQ(stop_rows(csv).size(), 4u);
}

TEST_F(StopList, OnlyAFileThatCannotBeReplacedBlamesTheSpreadsheet) {
    march_15().save(dir.path() + "150309.GPS");
    write_file_atomically(dir.path() + "locked.CSV", "open elsewhere");
    ASSERT_EQ(::chmod((dir.path() + "locked.CSV").c_str(), 0444), 0);
    // A regular file named plain makes plain/stops.CSV impossible, so the system reports "Not a
    // directory" for the path.
    write_file_atomically(dir.path() + "plain", "a file where a folder should be");
    const struct {
        std::string name;
        std::string error_start;
    } cases[] = {
        {"locked.CSV", "Chyba prístupu k súboru !!!\r\nZatvorte EXCEL ak je otvorený."},
        // Any other failure gives the path and the system's reason.
        {"plain/stops.CSV", dir.path() + "plain: Not a directory"},
    };
    for (const auto& c : cases) {
        try {
            run({{"15/03/09", "150309.GPS"}}, c.name);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const IoError& e) {
            // rfind at position 0 checks that the message begins with error_start.
            EXPECT_EQ(std::string(e.what()).rfind(c.error_start, 0), 0u) << c.name << ": " << e.what();
            if (c.name != "locked.CSV") {
                EXPECT_EQ(std::string(e.what()).find("EXCEL"), std::string::npos);
            }
        }
    }
    // The failed write leaves the read-only file's content as it was.
    EXPECT_EQ(read_file(dir.path() + "locked.CSV"), "open elsewhere");
    // The failure is expected before any stop is looked up.
    EXPECT_EQ(lookup.asked.size(), 0u);
}

// Replies by letter: f found, n no address in the reply, h the server
// answered with an error, u the service could not be reached.
class ScriptedLookup final : public geo::AddressLookup {
public:
    // Each call consumes the next letter; at() throws std::out_of_range once the script is used
    // up, so a test asking too often fails.
    explicit ScriptedLookup(std::string script) : script_(std::move(script)) {}
    size_t asked = 0;
    geo::AddressReply lookup(const std::string&, int, double, double) override {
        const char kind = script_.at(asked++);
        switch (kind) {
            case 'f': return {true, "Adresa", {}};
            case 'n': return {false, "<status>ZERO_RESULTS</status>", "ZERO_RESULTS"};
            case 'h': return {false, "Google Maps problem !!! url", "HTTP 503", true, false};
            // asked is already incremented, so the message numbers calls from 1: "refused 2" is
            // the second call; only the last value tells this reply from an 'h' reply.
            default: return {false, "Google Maps problem !!! url", c_format("refused %zu", asked), true, true};
        }
    }

private:
    std::string script_;
};

TEST(GuardedLookup, ThreeUnreachableInARowStopTheAsking) {
    const struct {
        const char* script;  // what the service would say, stop by stop
        size_t asked;        // how many it was asked
        int failed;
        const char* first_problem;
    } cases[] = {
        {"uuuffff", 3, 7, "refused 1"},
        {"fuufuuufff", 7, 8, "refused 2"},
        {"uuhuunuuuf", 9, 9, "refused 1"},  // an answer of any kind breaks the run
        {"nfnf", 4, 0, ""},                  // no address is no failure
        {"hhhhh", 5, 5, "HTTP 503"},         // the server is there: keep asking
    };
    // Tracing "fuufuuufff": found, two unreachable, found breaks the run, then three unreachable
    // in a row give up after the seventh call; the last three stops fail without asking, so failed
    // is 2 + 3 + 3 = 8.
    for (const auto& c : cases) {
        ScriptedLookup service(c.script);
        geo::GuardedLookup guarded(service);
        const size_t stops = std::string(c.script).size();
        std::vector<geo::AddressReply> replies;
        // ScriptedLookup ignores key and coordinates; only the order of calls matters.
        for (size_t i = 0; i < stops; ++i) replies.push_back(guarded.lookup("k", 0, 1, 2));
        EXPECT_EQ(service.asked, c.asked) << c.script;
        // The tally counts every stop asked of the guard, those answered after giving up included.
        EXPECT_EQ(guarded.tally().asked, static_cast<int>(stops)) << c.script;
        EXPECT_EQ(guarded.tally().failed, c.failed) << c.script;
        EXPECT_EQ(guarded.tally().first_problem, c.first_problem) << c.script;
        // gave_up is expected exactly when some stop never reached the service.
        EXPECT_EQ(guarded.tally().gave_up, service.asked < stops) << c.script;
        // Stops after giving up get a fixed text saying the service was unavailable and the
        // address was not sought.
        for (size_t i = c.asked; i < stops; ++i) {
            EXPECT_EQ(replies[i].text, "Google Maps problem !!! (služba nedostupná, adresa sa nezisťovala)");
            EXPECT_TRUE(replies[i].failed);
        }
    }
}

TEST_F(StopList, FailedLookupsAreCountedTheFileStaysComplete) {
    march_15().save(dir.path() + "150309.GPS");
    // The three listed stops get h, f and n in turn: one error, one address, one reply without
    // address.
    ScriptedLookup service("hfn");
    write_stop_list(dir.path() + "stops.CSV", "BA-123AB", dir.path(), {{"15/03/09", "150309.GPS"}}, options, service,
                    progress);
    const auto rows = stop_rows(read_file(dir.path() + "stops.CSV"));
    ASSERT_EQ(rows.size(), 4u);
    // The error reply's text is written as the first row's address.
    EXPECT_NE(rows[0].find(";\"Google Maps problem !!! url\""), std::string::npos) << rows[0];
    // An n reply is not counted, so one failure of three, and the first cause is the problem of
    // the h reply.
    EXPECT_EQ(progress.last_status(), " - exportovanie zoznamu zastavení dokončené: Adresu sa nepodarilo zistiť pri "
                                      "1 z 3 zastavení (prvá príčina: HTTP 503) ...");
}

TEST_F(StopList, UnreadableDayFileKeepsTheOlderListAndStopsTheRun) {
    march_15().save(dir.path() + "150309.GPS");
    // The first run gives the file to compare against.
    const std::string good = run({{"15/03/09", "150309.GPS"}});
    // 160309.GPS was never written, so the second file of the run throws.
    EXPECT_THROW(run({{"15/03/09", "150309.GPS"}, {"16/03/09", "160309.GPS"}}), IoError);
    // The earlier list is left as that first run wrote it.
    EXPECT_EQ(read_file(dir.path() + "stops.CSV"), good);
}

// Cancelled at each of its pumps and pauses in turn, the list either stops
// with the older list and no temporary file, or, once its new file stands,
// ends as done.
TEST_F(StopList, ACancelKeepsTheOlderListOrEndsAsDoneOnceTheNewListStands) {
    march_15().save(dir.path() + "150309.GPS");
    const std::string path = dir.path() + "stops.CSV";
    const std::vector<StopListRow> rows{{"15/03/09", "150309.GPS"}};
    // This run completes and counts the pumps and pauses, which bound the loop below.
    CancellingProgress uncancelled;
    write_stop_list(path, "BA-123AB", dir.path(), rows, options, lookup, uncancelled);
    const std::string whole = read_file(path);

    bool some_cancelled = false, some_done = false;
    for (int point = 1; point <= uncancelled.points(); ++point) {
        SCOPED_TRACE("cancelled at point " + std::to_string(point));
        // Resets the target before each run so a kept file can be told from a new one.
        write_file_atomically(path, "older list");
        // Clears the lookups so addresses restart at "Adresa 1", letting a finished run match
        // whole.
        lookup.asked.clear();
        CancellingProgress cancelling(point);
        try {
            write_stop_list(path, "BA-123AB", dir.path(), rows, options, lookup, cancelling);
            some_done = true;
            EXPECT_EQ(read_file(path), whole);
            EXPECT_EQ(cancelling.last_status(), " - exportovanie zoznamu zastavení dokončené ...");
        } catch (const Cancelled&) {
            some_cancelled = true;
            // A cancel before the new file stands leaves the older list in place.
            EXPECT_EQ(read_file(path), "older list");
        }
        // Either way only the day file and the list remain, so no temporary file is left behind.
        EXPECT_EQ(folder_entries(dir.path()), (std::vector<std::string>{"150309.GPS", "stops.CSV"}));
    }
    EXPECT_TRUE(some_cancelled);
    // The last point, a pause after the file is in place, lets the run finish as done.
    EXPECT_TRUE(some_done);  // the closing pause
}

}  // namespace
}  // namespace tripdesk::stops
