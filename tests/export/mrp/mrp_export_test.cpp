/*
 * Runs export_mrp end to end against real dBase files. The fixture builds a temporary folder with
 * the card, the accounting tables AUTA and JAZDY with their MDX indexes, and a logbook catalogue
 * of four places. Each test then writes day files, runs the export and reads the tables back as
 * dbfread rows. Distances are trian units, 10000 to the kilometre, added onto the vehicle's
 * highest stored reading. Failures and cancels must leave all four table files byte for byte as
 * they were. SetUp must run before make_tables and day_file, and tests that loop over cases call
 * it again for each case.
 */
#include "export/mrp/mrp_export.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "common/c_format.h"
#include "common/io_error.h"
#include "common/long_time_format.h"
#include "export/mrp/dbase/byte_order.h"
#include "export/mrp/dbase/dbase_error.h"
#include "export/mrp/dbase/dbf_table.h"
#include "export/mrp/dbase/mdx_file.h"
#include "support/cancelling_progress.h"
#include "support/dbase_fixture.h"
#include "support/files.h"
#include "support/recording_progress.h"
#include "support/temp_folder.h"
#include "track/day_file_writer.h"
#include "track/place_catalogue.h"

namespace tripdesk::mrp {
namespace {

using namespace dbase::testing;
using track::fix;
using tripdesk::testing::CancellingProgress;
using tripdesk::testing::le32;
using tripdesk::testing::read_file;
using tripdesk::testing::RecordingProgress;
using tripdesk::testing::write_file;

// The float coordinates are written into the map file and also placed on the fixes by at(), so a
// fix lands exactly on a catalogue place.
struct Place {
    const char* name;  // Windows-1250 in the names file
    float lon, lat;
};
// Four places of the logbook program's catalogue, IDs 824279.. in order.
const Place kPlaces[] = {{"Bratislava", 17.10f, 48.15f},
                         {"Trnava", 17.58f, 48.37f},
                         {"\x8Eilina", 18.74f, 49.22f},
                         {"\xC8" "adca", 18.79f, 49.44f}};
// Indexes into kPlaces, so their order must match the array.
enum PlaceIndex { kBratislava, kTrnava, kZilina, kCadca };

// Field specs in the form "NAME TYPE(length[,decimals])"; the export writes into the SPZ, date,
// time, TACHPOC/TACHKON and ODKIAL/KAM columns seen in the expected rows.
const char* const kVehicleSpec = "SPZ C(10); NAZOV C(20); TACHPOC N(10,1)";
const char* const kTripSpec =
    "SPZ C(10); DATODCHOD D; CASODCHOD C(5); TACHPOC N(10,1); ODKIAL C(30); POKRACUJE L; "
    "DATPRICHOD D; CASPRICHOD C(5); TACHKON N(10,1); KAM C(30); POZN C(20)";
// AUTA keeps one plain and one UPPER tag, so adding a vehicle must update both kinds of key.
const std::vector<TagSpec> kVehicleTags = {{"SPZ", "SPZ", 'C', 10}, {"NAZOV", "UPPER(NAZOV)", 'C', 20}};
// The SPZDAT key length 18 is SPZ's 10 characters plus the 8 of DTOS's YYYYMMDD. KAM indexes only
// the upper-cased first 10 characters, so the export must build truncated and upper-cased keys.
const std::vector<TagSpec> kTripTags = {{"SPZDAT", "SPZ+DTOS(DATODCHOD)", 'C', 18},
                                        {"TACHKON", "TACHKON", 'N'},
                                        {"PRICHOD", "DATPRICHOD", 'D'},
                                        {"KAM", "UPPER(LEFT(KAM,10))", 'C', 10}};

// A card, the accounting program's tables and the logbook program's
// catalogue in one temporary folder.
class MrpExportTest : public ::testing::Test {
public:
    // Resets the options and progress recorder, because tests that loop over cases call SetUp
    // again on the same folder.
    void SetUp() override {
        options_ = {};
        progress_ = {};
        for (const char* sub : {"/card", "/mrp", "/kniha/KJ_KLM", "/kniha/KJ_GPS"})
            std::filesystem::create_directories(root_ + sub);
        std::string map, names;
        // Each place gets five little-endian 32-bit words in MISTA.MAP (ID, 0, longitude bits,
        // latitude bits, 0). It also gets a 35-byte names record holding a length byte, then the
        // name, padded with spaces.
        for (size_t i = 0; i < std::size(kPlaces); ++i) {
            map += le32(uint32_t(track::kFirstPlaceId + i)) + le32(0) + le32(track::word_from_float(kPlaces[i].lon)) +
                   le32(track::word_from_float(kPlaces[i].lat)) + le32(0);
            std::string record(35, ' ');
            // The length byte must fit in one char, and the name plus its length byte must fit in
            // 35 bytes.
            record[0] = char(std::strlen(kPlaces[i].name));
            record.replace(1, std::strlen(kPlaces[i].name), kPlaces[i].name);
            names += record;
        }
        write_file(root_ + "/kniha/KJ_KLM/MISTA.MAP", map);
        write_file(root_ + "/kniha/NAZVY.KJ", names);
        options_.drive_folder = root_ + "/card";
        options_.vehicle_label = "BA123AB";
        options_.databases_folder = root_ + "/mrp";
        options_.output_dir_kj = root_ + "/kniha/KJ_GPS";
        options_.time_offset = 0;
        options_.today = {2026, 12, 10};
    }

    // Creates both tables with one language driver and encoding, then indexes each from its rows.
    // The encoding is kept so trip_rows reads the trips back the same way.
    void make_tables(const std::string& vehicles, const std::string& trips, int driver = 0x57,
                     const std::string& encoding = "cp1252") {
        create_table(vehicles_dbf(), driver, kVehicleSpec, vehicles, encoding);
        write_index(vehicles_dbf(), root_ + "/mrp/AUTA.MDX", kVehicleTags);
        create_table(trips_dbf(), driver, kTripSpec, trips, encoding);
        write_index(trips_dbf(), trips_mdx(), kTripTags);
        encoding_ = encoding;
    }

    // Fixes are placed exactly on catalogue coordinates so the export resolves them to the place
    // names seen in ODKIAL and KAM.
    static track::Fix at(track::Fix f, PlaceIndex place) { return f.lon(kPlaces[place].lon).lat(kPlaces[place].lat); }
    // Every fix falls in March 2009 and has speed 40, which the invalid-record test exceeds with
    // 251.
    static track::Fix on_day(int day, int hour, int min) { return fix(day, 3, 2009).time(hour, min, 0).speed(40); }

    // Writes a day file onto the card and selects it for export. with_key = false writes the
    // imported marker instead, so one test covers both kinds.
    void day_file(const std::string& name, const std::vector<track::Fix>& fixes, bool with_key = true) {
        track::DayFileWriter w(with_key ? track::kMarkerWithKey : track::kMarkerImported);
        for (const track::Fix& f : fixes) w.add(f, 0x12345678);
        w.save(root_ + "/card/" + name);
        options_.day_files.push_back(name);
    }

    // The appended rows of the trip table, as dbfread reads them.
    std::vector<std::string> trip_rows(size_t skip) const {
        // Read with the table's own encoding so Slovak letters compare as UTF-8 text.
        std::vector<std::string> rows = read_table(trips_dbf(), encoding_);
        // Drops the rows that existed before the export; min keeps the iterator inside the range
        // when skip exceeds the row count.
        return std::vector<std::string>(rows.begin() + long(std::min(skip, rows.size())), rows.end());
    }

    // Checks both AUTA and JAZDY with walk_index after an export; a non-zero status means an index
    // tag disagrees with its table.
    void expect_indexes_consistent() const {
        for (const auto& [dbf, mdx] : {std::pair{vehicles_dbf(), root_ + "/mrp/AUTA.MDX"}, std::pair{trips_dbf(), trips_mdx()}}) {
            const tripdesk::testing::CommandRun walk = walk_index(dbf, mdx);
            EXPECT_EQ(walk.status, 0) << mdx << ": " << walk.out;
        }
    }

    std::string vehicles_dbf() const { return root_ + "/mrp/AUTA.DBF"; }
    std::string trips_dbf() const { return root_ + "/mrp/JAZDY.DBF"; }
    std::string trips_mdx() const { return root_ + "/mrp/JAZDY.MDX"; }

    // The values of a text field in the order of an index tag.
    static std::vector<std::string> in_tag_order(const std::string& dbf, const std::string& mdx,
                                                 const std::string& tag_name, const std::string& field) {
        // Entries come out in tag key order, and MDX record numbers count from 1 while table.text
        // takes a zero-based row.
        const dbase::DbfTable table("table", read_file(dbf));
        const dbase::MdxFile index("index", read_file(mdx));
        std::vector<std::string> values;
        for (const dbase::MdxTag& tag : index.tags())
            if (tag.name == tag_name)
                for (const dbase::MdxEntry& e : index.entries(tag)) values.push_back(table.text(e.record - 1, field));
        return values;
    }

    tripdesk::testing::TempFolder folder_;
    // folder_ is declared above root_, so the temporary folder exists before root_ asks it for the
    // path.
    const std::string root_ = folder_.folder("root");
    std::string encoding_ = "cp1252";
    MrpExportOptions options_;
    RecordingProgress progress_;
};

const char* const kOtherVehicle = R"([["KE999ZZ", "Iné auto", 50]])";
const char* const kOtherTrips =
    R"([["KE999ZZ", "2009-03-01", "08:00", 50, "Košice", false, "2009-03-01", "09:00", 5000, "Prešov", ""]])";

// The vehicle is missing from AUTA, so it is appended with an empty name and a 0.0 reading. Its
// first trip starts at 0.0 and ends at 10000+10000+12345 = 32345 units, about 3.2 km. The time
// offset moves 07:15 and 07:45 to 08:15 and 08:45.
TEST_F(MrpExportTest, NewVehicleIsAddedAndItsFirstTripStartsAtZero) {
    make_tables(kOtherVehicle, kOtherTrips);
    options_.time_offset = 2;  // one hour later
    day_file("150309.GPS", {at(on_day(15, 7, 15).new_trip(), kBratislava), at(on_day(15, 7, 25).trian(10000), kBratislava),
                            at(on_day(15, 7, 35).trian(10000), kTrnava), at(on_day(15, 7, 45).trian(12345), kTrnava)});
    const MrpExportResult r = export_mrp(options_, progress_);

    EXPECT_EQ(r.outcome, MrpOutcome::Exported);
    EXPECT_TRUE(r.vehicle_added);
    EXPECT_EQ(r.trips, 1);
    EXPECT_EQ(read_table(vehicles_dbf()).back(), R"(["BA123AB", "", 0.0])");
    EXPECT_EQ(trip_rows(1), (std::vector<std::string>{
                                R"(["BA123AB", "2009-03-15", "08:15", 0.0, "Bratislava", false, "2009-03-15", "08:45", 3.2, "Trnava", ""])"}));
    EXPECT_EQ(progress_.titles, (std::vector<std::string>{"Pripájanie k databáze ...", "Export záznamov do MRP ..."}));
    EXPECT_EQ(progress_.statuses,
              (std::vector<std::string>{" - vozidlo bolo pridané do databázy MRP ...",
                                        " - spracovanie súboru: \"" + root_ + "/card/150309.GPS\" ...",
                                        " - exportovanie záznamov do MRP dokončené ..."}));
    // The maximum is one per trip start plus two, and the run ends with the position at that
    // maximum.
    EXPECT_EQ(progress_.last_maximum(), 1 + 2);
    EXPECT_EQ(progress_.last_position(), 3);
    expect_indexes_consistent();
    // From now on the program's long time format, as mails show it, has no seconds.
    std::tm nine_oh_five{};
    // tm_sec is set to 7 so the check shows the seconds are dropped rather than being zero.
    nine_oh_five.tm_hour = 9, nine_oh_five.tm_min = 5, nine_oh_five.tm_sec = 7;
    EXPECT_EQ(format_long_time(nine_oh_five), "09:05");
}

// BA123AB's stored readings are 1200.5 and 900. The export continues from the higher one, not from
// the last row or from KE999ZZ's 9999.
TEST_F(MrpExportTest, TwoTripsContinueFromTheHighestStoredReading) {
    make_tables(R"([["KE999ZZ", "Iné auto", 50], ["BA123AB", "Moje auto", 100]])",
                R"([["BA123AB", "2009-03-01", "08:00", 100, "Bratislava", false, "2009-03-01", "09:00", 1200.5, "Trnava", ""],)"
                R"( ["KE999ZZ", "2009-03-02", "08:00", 50, "Košice", false, "2009-03-02", "09:00", 9999, "Prešov", ""],)"
                R"( ["BA123AB", "2009-03-03", "08:00", 800, "Trnava", false, "2009-03-03", "09:00", 900, "Bratislava", ""]])");
    day_file("160309.GPS", {at(on_day(16, 8, 0).new_trip(), kBratislava), at(on_day(16, 8, 30).trian(25000), kTrnava),
                            at(on_day(16, 9, 0).trian(5000), kTrnava), at(on_day(16, 10, 0).new_trip().trian(7), kTrnava),
                            at(on_day(16, 10, 30).trian(100000), kZilina), at(on_day(16, 11, 0).trian(20000), kZilina)});
    const MrpExportResult r = export_mrp(options_, progress_);

    EXPECT_FALSE(r.vehicle_added);
    EXPECT_EQ(r.trips, 2);
    EXPECT_EQ(read_table(vehicles_dbf()).size(), 2u);
    // The distance of a trip's start record belongs to the trip it ends.
    EXPECT_EQ(trip_rows(3), (std::vector<std::string>{
                                R"(["BA123AB", "2009-03-16", "08:00", 1200.5, "Bratislava", false, "2009-03-16", "09:00", 1203.5, "Trnava", ""])",
                                R"(["BA123AB", "2009-03-16", "10:00", 1203.5, "Trnava", false, "2009-03-16", "11:00", 1215.5, "Žilina", ""])"}));
    // Trip one ends at 1200.5 + (25000+5000+7)/10000 = 1203.5007, stored as 1203.5. Trip two adds
    // (100000+20000)/10000 = 12. The unrounded total is 1215.5007.
    EXPECT_NEAR(r.odometer, 1215.5007, 1e-9);
    EXPECT_EQ(progress_.last_maximum(), 2 + 2);
    EXPECT_EQ(progress_.steps, 2);
    expect_indexes_consistent();
}

// The fix with speed 251, the fix with a NaN latitude and the fix at 24:00:00 are each invalid.
// Neither invalid start opens a trip. Only the 08:10 and 08:30 fixes add distance, 20000 units =
// 2.0 km, and 08:30 at Trnava is the last valid arrival.
TEST_F(MrpExportTest, InvalidRecordsAddNoDistanceStartNoTripAndAreNoArrival) {
    make_tables(kOtherVehicle, kOtherTrips);
    day_file("170309.GPS", {at(on_day(17, 8, 0).new_trip(), kBratislava), at(on_day(17, 8, 10).trian(10000), kTrnava),
                            at(on_day(17, 8, 20).trian(90000).speed(251).new_trip(), kZilina),
                            at(on_day(17, 8, 30).trian(10000), kTrnava),
                            at(on_day(17, 8, 40).trian(50000).new_trip(), kZilina).lat(std::nanf("")),
                            at(on_day(17, 8, 50).trian(50000).time(24, 0, 0), kZilina)});
    const MrpExportResult r = export_mrp(options_, progress_);
    EXPECT_EQ(r.trips, 1);
    EXPECT_EQ(trip_rows(1), (std::vector<std::string>{
                                R"(["BA123AB", "2009-03-17", "08:00", 0.0, "Bratislava", false, "2009-03-17", "08:30", 2.0, "Trnava", ""])"}));
    // The invalid trip starts still count for the progress maximum.
    EXPECT_EQ(progress_.last_maximum(), 3 + 2);
}

// The trip opened on the 18th takes 10000 and 20000 units, plus the 3000 of the next start record,
// giving 3.3 km at 00:30. The second trip has no later record, so it starts and ends on the same
// 01:00 fix.
TEST_F(MrpExportTest, TripRunningIntoTheNextDayFileIsClosedAgainAtTheNextStart) {
    make_tables(kOtherVehicle, kOtherTrips);
    day_file("180309.GPS", {at(on_day(18, 22, 0).new_trip(), kBratislava), at(on_day(18, 23, 0).trian(10000), kTrnava)});
    day_file("190309.GPS", {at(on_day(19, 0, 30).trian(20000), kZilina), at(on_day(19, 1, 0).new_trip().trian(3000), kZilina)},
             false);
    const MrpExportResult r = export_mrp(options_, progress_);
    EXPECT_EQ(r.trips, 2);
    EXPECT_EQ(trip_rows(1), (std::vector<std::string>{
                                R"(["BA123AB", "2009-03-18", "22:00", 0.0, "Bratislava", false, "2009-03-19", "00:30", 3.3, "Žilina", ""])",
                                R"(["BA123AB", "2009-03-19", "01:00", 3.3, "Žilina", false, "2009-03-19", "01:00", 3.3, "Žilina", ""])"}));
    EXPECT_EQ(progress_.steps, 3);  // two file ends and one trip close
    expect_indexes_consistent();
}

// The 20000 units recorded before any trip start raise the odometer to 2.0 km without writing a
// row. The trip in the next day file then starts from 2.0.
TEST_F(MrpExportTest, DistanceBeforeTheFirstTripStartMovesTheOdometerWithoutARow) {
    make_tables(kOtherVehicle, kOtherTrips);
    day_file("200309.GPS", {at(on_day(20, 8, 0).trian(15000), kBratislava), at(on_day(20, 8, 30).trian(5000), kTrnava)});
    day_file("210309.GPS", {at(on_day(21, 8, 0).new_trip(), kTrnava), at(on_day(21, 9, 0).trian(10000), kZilina)});
    const MrpExportResult r = export_mrp(options_, progress_);
    EXPECT_EQ(trip_rows(1), (std::vector<std::string>{
                                R"(["BA123AB", "2009-03-21", "08:00", 2.0, "Trnava", false, "2009-03-21", "09:00", 3.0, "Žilina", ""])"}));
    EXPECT_EQ(r.trips, 1);
}

// With no day file selected, the export stops before looking at the tables. With AUTA present but
// no index or trip table, it reports TablesNotFound without writing anything or posting a status.
TEST_F(MrpExportTest, NothingSelectedOrNoTablesChangesNothing) {
    EXPECT_EQ(export_mrp(options_, progress_).outcome, MrpOutcome::NoSelectedTrips);
    day_file("150309.GPS", {at(on_day(15, 8, 0).new_trip(), kBratislava)});
    create_table(vehicles_dbf(), 0x57, kVehicleSpec, kOtherVehicle);
    const std::string before = read_file(vehicles_dbf());
    EXPECT_EQ(export_mrp(options_, progress_).outcome, MrpOutcome::TablesNotFound);
    EXPECT_EQ(read_file(vehicles_dbf()), before);
    EXPECT_TRUE(progress_.statuses.empty());
}

// Each case damages a freshly built folder in a different way. The export must throw IoError
// before any of the four files changes.
TEST_F(MrpExportTest, RefusedOrFailingExportsLeaveBothTablesAsTheyWere) {
    struct Case {
        const char* what;
        std::function<void(MrpExportTest&)> damage;
    } cases[] = {
        {"a trip index that disagrees with its table",
         [](MrpExportTest& t) {
             std::string dbf = read_file(t.trips_dbf());
             // In the dBase header the 16-bit word at offset 8 is the header length. One byte
             // further skips the record's deletion flag, landing on the first SPZ character of the
             // only row.
             dbf[dbase::get_u16(dbf, 8) + 1] = 'Z';  // SPZ of the only row
             write_file(t.trips_dbf(), dbf);
         }},
        {"a trip tag with a TRIM key",
         [](MrpExportTest& t) {
             // Replaces the trip index with a single tag whose TRIM expression the export refuses.
             write_file(t.trips_mdx(), index_skeleton("JAZDY", 0x57, {{"T", "TRIM(SPZ)", 'C', 10}}));
         }},
        {"a missing day file", [](MrpExportTest& t) { t.options_.day_files.push_back("220309.GPS"); }},
        {"a missing place names file",
         [](MrpExportTest& t) { std::filesystem::remove(t.root_ + "/kniha/NAZVY.KJ"); }},
        {"a label the table's code page cannot hold", [](MrpExportTest& t) { t.options_.vehicle_label = "ČA123"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rebuilds options, catalogue and tables so one case's damage does not carry over to the
        // next.
        SetUp();
        make_tables(kOtherVehicle, kOtherTrips);
        day_file("150309.GPS", {at(on_day(15, 8, 0).new_trip(), kBratislava), at(on_day(15, 9, 0).trian(100), kTrnava)});
        c.damage(*this);
        std::vector<std::string> before;
        for (const char* f : {"AUTA.DBF", "AUTA.MDX", "JAZDY.DBF", "JAZDY.MDX"}) before.push_back(read_file(root_ + "/mrp/" + f));
        EXPECT_THROW(export_mrp(options_, progress_), IoError);
        std::vector<std::string> after;
        for (const char* f : {"AUTA.DBF", "AUTA.MDX", "JAZDY.DBF", "JAZDY.MDX"}) after.push_back(read_file(root_ + "/mrp/" + f));
        EXPECT_EQ(after, before);
    }
}

// A cancel at any pump or pause leaves both tables and their indexes as they
// were (no new vehicle without its trips), or, once they are written, ends
// the export as done.
TEST_F(MrpExportTest, ACancelLeavesBothTablesAsTheyWereOrEndsAsDone) {
    // Both day files are written anew for each cancel point, because SetUp clears the selected day
    // files.
    const auto prepare = [this] {
        SetUp();
        make_tables(kOtherVehicle, kOtherTrips);
        day_file("150309.GPS", {at(on_day(15, 8, 0).new_trip(), kBratislava), at(on_day(15, 9, 0).trian(100), kTrnava)});
        day_file("160309.GPS", {at(on_day(16, 8, 0).new_trip(), kTrnava), at(on_day(16, 9, 0).trian(100), kZilina)});
    };
    const auto tables = [this] {
        std::vector<std::string> files;
        for (const char* f : {"AUTA.DBF", "AUTA.MDX", "JAZDY.DBF", "JAZDY.MDX"}) files.push_back(read_file(root_ + "/mrp/" + f));
        return files;
    };
    prepare();
    const std::vector<std::string> before = tables();
    CancellingProgress uncancelled;
    ASSERT_EQ(export_mrp(options_, uncancelled).outcome, MrpOutcome::Exported);
    const std::vector<std::string> exported = tables();
    // The uncancelled run counts its pumps and pauses, and the loop then cancels at each one in
    // turn.
    ASSERT_GT(uncancelled.points(), 2);

    bool some_cancelled = false, some_done = false;
    // Each cancel point must end in one of two ways. Either Cancelled is thrown and the files
    // equal the state before the export, or the export completes with files equal to the
    // uncancelled result. Both ways must occur at least once.
    for (int point = 1; point <= uncancelled.points(); ++point) {
        SCOPED_TRACE("cancelled at point " + std::to_string(point));
        prepare();
        CancellingProgress progress(point);
        try {
            EXPECT_EQ(export_mrp(options_, progress).outcome, MrpOutcome::Exported);
            some_done = true;
            EXPECT_EQ(tables(), exported);
        } catch (const Cancelled&) {
            some_cancelled = true;
            EXPECT_EQ(tables(), before);
        }
    }
    EXPECT_TRUE(some_cancelled);
    EXPECT_TRUE(some_done);
}

// The command line takes the vehicle label from _image.inf and selects day files by the
// --from/--to dates rather than through options_.
TEST_F(MrpExportTest, CommandLineExportsTheSelectedDaysOfACardImage) {
    make_tables(kOtherVehicle, kOtherTrips);
    day_file("150309.GPS", {at(on_day(15, 8, 0).new_trip(), kBratislava), at(on_day(15, 9, 0).trian(10000), kTrnava)});
    day_file("160309.GPS", {at(on_day(16, 8, 0).new_trip(), kTrnava), at(on_day(16, 9, 0).trian(20000), kZilina)});
    day_file("200309.GPS", {at(on_day(20, 8, 0).new_trip(), kZilina), at(on_day(20, 9, 0).trian(5000), kTrnava)});
    write_file(root_ + "/card/_image.inf", "BA123AB\r\n1 MB\r\n2 MB\r\n12345\r\nFAT\r\n");
    const auto tripdesk = [&](const std::string& from, const std::string& to) {
        using tripdesk::testing::shell_quoted;
        // The messages and errors together in `out`.
        return tripdesk::testing::run_shell(
            shell_quoted(TRIPDESK_BIN_DIR "/tripdesk") + " --home " + shell_quoted(root_) + " --set " +
            shell_quoted("FRM_SETEXP.DatabasesMRP=" + root_ + "/mrp") + " --set " +
            shell_quoted("FRM_SETEXP.OutputDirKJ=" + root_ + "/kniha/KJ_GPS") +
            " --set FRM_SETEXP.TimeOffMRP=0 export mrp " + shell_quoted(root_ + "/card") + " --from " + from +
            " --to " + to + " 2>&1");
    };
    // 17 to 19 March matches none of the 15th, 16th and 20th, so the command exits with status 1
    // and prints kNoSelectedTrips.
    const tripdesk::testing::CommandRun none = tripdesk("2009-03-17", "2009-03-19");
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.out.find(kNoSelectedTrips), std::string::npos) << none.out;

    const tripdesk::testing::CommandRun run = tripdesk("2009-03-15", "2009-03-16");
    EXPECT_EQ(run.status, 0) << run.out;
    // The 15th and 16th give 10000 and 20000 units: 1.0 km, then 3.0 km in total.
    EXPECT_NE(run.out.find("2 trips, odometer 3.0 km, vehicle added"), std::string::npos) << run.out;
    EXPECT_EQ(trip_rows(1), (std::vector<std::string>{
                                R"(["BA123AB", "2009-03-15", "08:00", 0.0, "Bratislava", false, "2009-03-15", "09:00", 1.0, "Trnava", ""])",
                                R"(["BA123AB", "2009-03-16", "08:00", 1.0, "Trnava", false, "2009-03-16", "09:00", 3.0, "Žilina", ""])"}));
    expect_indexes_consistent();
}

// Drivers 0x1F and 0x87 are both tested with cp852 data. The tags must follow the driver's
// collation, not raw byte order.
TEST_F(MrpExportTest, TablesOfTheCzechAndSlovakDriversGetTheirTripsInTheDriversOrder) {
    for (const int driver : {0x1F, 0x87}) {
        SCOPED_TRACE(driver);
        SetUp();
        make_tables(R"([["KE999ZZ", "Iné auto", 50], ["ba123ab", "malé písmená", 7]])",
                    R"([["KE999ZZ", "2009-03-01", "08:00", 50, "Košice", false, "2009-03-01", "09:00", 60, "Prešov", ""],)"
                    R"( ["KE999ZZ", "2009-03-02", "08:00", 60, "Michalovce", false, "2009-03-02", "09:00", 70,)"
                    R"(  "Čierna nad Tisou", ""],)"
                    R"( ["KE999ZZ", "2009-03-03", "08:00", 70, "Lučenec", false, "2009-03-03", "09:00", 80, "Zvolen", ""],)"
                    R"( ["KE999ZZ", "2009-03-04", "08:00", 80, "Zvolen", false, "2009-03-04", "09:00", 90, "Cífer", ""]])",
                    driver, "cp852");
        day_file("150309.GPS", {at(on_day(15, 8, 0).new_trip(), kBratislava), at(on_day(15, 9, 0).trian(10000), kTrnava),
                                at(on_day(15, 10, 0).new_trip(), kTrnava), at(on_day(15, 11, 0).trian(20000), kCadca),
                                at(on_day(15, 12, 0).new_trip(), kCadca), at(on_day(15, 13, 0).trian(30000), kZilina)});
        const MrpExportResult r = export_mrp(options_, progress_);

        EXPECT_EQ(r.outcome, MrpOutcome::Exported);
        EXPECT_TRUE(r.vehicle_added);  // the stored "ba123ab" is another label
        EXPECT_EQ(trip_rows(4), (std::vector<std::string>{
                                    R"(["BA123AB", "2009-03-15", "08:00", 0.0, "Bratislava", false, "2009-03-15", "09:00", 1.0, "Trnava", ""])",
                                    R"(["BA123AB", "2009-03-15", "10:00", 1.0, "Trnava", false, "2009-03-15", "11:00", 3.0, "Čadca", ""])",
                                    R"(["BA123AB", "2009-03-15", "12:00", 3.0, "Čadca", false, "2009-03-15", "13:00", 6.0, "Žilina", ""])"}));
        // Both drivers put Č after C and Ž after Z, where byte order has
        // Ž (0xA6) before Č (0xAC) and both after every ASCII letter.
        EXPECT_EQ(in_tag_order(trips_dbf(), trips_mdx(), "KAM", "KAM"),
                  (std::vector<std::string>{"Cífer", "Čadca", "Čierna nad Tisou", "Prešov", "Trnava", "Zvolen",
                                            "Žilina"}));
        // The SPZ key has no UPPER, so both labels stay distinct. The driver puts "ba123ab" before
        // "BA123AB", where in ASCII byte order 'B' (0x42) comes before 'b' (0x62).
        EXPECT_EQ(in_tag_order(vehicles_dbf(), root_ + "/mrp/AUTA.MDX", "SPZ", "SPZ"),
                  (std::vector<std::string>{"ba123ab", "BA123AB", "KE999ZZ"}));
        // Every tag walks in the stated order of the driver with each record once.
        expect_indexes_consistent();
    }
}

// A label is quoted in single quotes, in double quotes when it holds an apostrophe, and refused
// with IoError when it holds both kinds of quote.
TEST(VehicleFilter, QuotesTheLabel) {
    EXPECT_EQ(vehicle_filter("BA123AB"), "SPZ ='BA123AB'");
    EXPECT_EQ(vehicle_filter("O'NEIL"), "SPZ =\"O'NEIL\"");
    EXPECT_THROW(vehicle_filter("A'\"B"), IoError);
}

}  // namespace
}  // namespace tripdesk::mrp
