/*
 * Checks the readers behind the logbook catalogue: cutting a path back to the logbook folder, the
 * nearest-entry search in the binary place map, lookup in the fixed-size names file, Windows-1250
 * decoding, vehicles and time windows built from section entries, and finding files whatever their
 * case. The two helpers build binary input in memory: map_entry borrows DayFileWriter to pack
 * little-endian words, and name_record lays out one names record. Files go into temporary folders,
 * so each loader reads the layout it expects from disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "common/atomic_file.h"
#include "common/io_error.h"
#include "common/paths.h"
#include "support/temp_folder.h"
#include "track/cp1250.h"
#include "track/day_file_writer.h"
#include "track/path_lookup.h"
#include "track/place_catalogue.h"
#include "track/time_windows.h"
#include "track/vehicle_list.h"

namespace fs = std::filesystem;
using namespace tripdesk;
using namespace tripdesk::track;
using tripdesk::testing::TempFolder;

namespace {

// One 20-byte place-map entry; the unread words hold junk on purpose.
std::string map_entry(int id, float lon, float lat) {
    // The writer always starts with its 32-byte header, so substr(32) leaves only the five 4-byte
    // words: the ID first, then longitude and latitude as the third and fourth words.
    DayFileWriter w(0);
    return w.word(static_cast<uint32_t>(id)).word(0xDEADBEEF).word(word_from_float(lon))
        .word(word_from_float(lat)).word(0xDEADBEEF).bytes().substr(32);
}

// One 35-byte names record.
std::string name_record(std::string_view text, int length_byte) {
    // Bytes past the text stay 'X', so only the length byte can end the name. Text of up to 34
    // bytes keeps the record at 35 bytes.
    std::string r(35, 'X');
    r[0] = static_cast<char>(length_byte);
    r.replace(1, text.size(), text);
    return r;
}

}  // namespace

// Both separator styles are handled. The last component and any trailing separator go, and the
// separator before them stays. A bare name, an empty path or the root alone leave nothing.
TEST(LogbookFolder, CutsBackToTheParentFolder) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"C:\\Program Files\\TRANiS\\Kniha jízd\\KJ_GPS", "C:\\Program Files\\TRANiS\\Kniha jízd\\"},
        {"C:\\Program Files\\TRANiS\\Kniha jízd\\KJ_GPS\\", "C:\\Program Files\\TRANiS\\Kniha jízd\\"},
        {"/home/u/Kniha/KJ_GPS", "/home/u/Kniha/"},
        {"/home/u/Kniha/KJ_GPS/", "/home/u/Kniha/"},
        {"KJ_GPS", ""},
        {"", ""},
        {"/", ""},
    };
    // Streaming c.in makes a failing case name its input.
    for (const auto& c : cases) EXPECT_EQ(logbook_folder(c.in), c.out) << c.in;
}

TEST(PlaceMapTest, NearestEntryTiesKeepTheEarlier) {
    // Distances 0.5, 0.2, 0.2 from (lat 48, lon 17).
    const std::string bytes =
        map_entry(1, 17.5f, 48.0f) + map_entry(2, 17.0f, 48.2f) + map_entry(3, 17.2f, 48.0f);
    const PlaceMap map = PlaceMap::parse(bytes);
    // ASSERT stops here, so the lookups below never run on a misparsed map.
    ASSERT_EQ(map.entries().size(), 3u);
    // nearest takes latitude first, the reverse of map_entry. Entries 2 and 3 are both 0.2 away,
    // and the earlier one wins.
    EXPECT_EQ(map.nearest(48.0f, 17.0f), 2);
    // From longitude 17.45, entry 1 is 0.05 away and entry 3 is 0.25 away, so entry 1 is chosen.
    EXPECT_EQ(map.nearest(48.0f, 17.45f), 1);
    // An empty map gives ID 0, which means no place.
    EXPECT_EQ(PlaceMap::parse("").nearest(48.0f, 17.0f), 0);
    // A partial last entry is not an entry.
    EXPECT_EQ(PlaceMap::parse(bytes + map_entry(4, 17.0f, 48.0f).substr(0, 19)).entries().size(), 3u);
    // An entry farther than the starting best distance is never chosen; a NaN one neither.
    const PlaceMap far = PlaceMap::parse(map_entry(7, 2e6f, 0.0f) +
                                         map_entry(8, std::numeric_limits<float>::quiet_NaN(), 0.0f));
    EXPECT_EQ(far.nearest(0.0f, 0.0f), 0);
}

TEST(PlaceMapTest, LoadsFromTheLogbookFolderIgnoringCase) {
    TempFolder dir;
    fs::create_directories(dir.file("kj_klm"));
    write_file_atomically(dir.file("kj_klm/Mista.map"), map_entry(824300, 17.1f, 48.1f) + map_entry(824301, 18.f, 49.f));
    // At (49.0, 18.1), entry 824301 is 0.1 away and 824300 is about 1.27 away.
    EXPECT_EQ(nearest_place(dir.path(), 49.0f, 18.1f), 824301);
    TempFolder empty;
    // A folder without the map throws instead of returning 0.
    EXPECT_THROW(nearest_place(empty.path(), 48.f, 17.f), IoError);
}

TEST(PlaceNames, RecordsByIdTrimmedAndDecoded) {
    TempFolder dir;
    std::string file = name_record("Trnava", 6)                     // 824279
                       + name_record("  Nitra   ", 10)              // 824280: blanks trimmed
                       + name_record("Senec and more", 5)           // 824281: length cuts
                       + name_record("\x8Eilina", 6)        // 824282: Žilina in Windows-1250
                       + name_record(std::string(34, 'A'), 200)     // 824283: length beyond the text
                       + name_record("", 0);                        // 824284: empty
    // The trailing "partial" is 7 bytes, short of a record, so ID 824285 finds no whole record.
    write_file_atomically(dir.file("nazvy.kj"), file + "partial");
    const std::string folder = dir.path();
    EXPECT_EQ(place_name(824279, folder), "Trnava");
    EXPECT_EQ(place_name(824280, folder), "Nitra");
    EXPECT_EQ(place_name(824281, folder), "Senec");
    EXPECT_EQ(place_name(824282, folder), "Žilina");
    // The length 200 runs past the record, but only the 34 text bytes come back.
    EXPECT_EQ(place_name(824283, folder), std::string(34, 'A'));
    EXPECT_EQ(place_name(824284, folder), "");
    EXPECT_EQ(place_name(824285, folder), "");  // only a partial record there
    EXPECT_EQ(place_name(900000, folder), "");
    // For an ID before the first record, place_name throws, while PlaceNames::name below returns
    // an empty name.
    EXPECT_THROW(place_name(824278, folder), IoError);
    TempFolder empty;
    EXPECT_THROW(place_name(824279, empty.path()), IoError);

    // The file loaded once gives the same names; an ID before the first has none.
    const PlaceNames names = PlaceNames::load(folder);
    for (int id = 824279; id <= 824285; ++id) EXPECT_EQ(names.name(id), place_name(id, folder)) << id;
    EXPECT_EQ(names.name(900000), "");
    EXPECT_EQ(names.name(824278), "");
    EXPECT_THROW(PlaceNames::load(empty.path()), IoError);
}

TEST(Cp1250, HighHalfMapsToUnicode) {
    EXPECT_EQ(cp1250_to_utf8("\x8A\x9A\x8E\x9E\xC8\xE8\xBC\xBE\xE1\xF4\xE4"), "ŠšŽžČčĽľáôä");
    // Bytes in the 0x80–0x9F range also map to characters outside Latin-1.
    EXPECT_EQ(cp1250_to_utf8("\x80\x96"), "€–");
    EXPECT_EQ(cp1250_to_utf8("\x81"), "\xEF\xBF\xBD");
    EXPECT_EQ(cp1250_to_utf8("plain"), "plain");
}

TEST(VehicleListTest, EntriesDefaultsAndCommas) {
    const SectionEntries entries = {
        {"0000012345", std::string("ba-123xy,Škoda Octavia, biela")},
        {"0000012346", std::string("no comma here")},
        {"0000012347", std::nullopt},
        {"0000012348", std::string("")},
        {"0000012349", std::string("žž-čšľ,")},
    };
    const auto v = read_vehicle_list(entries);
    ASSERT_EQ(v.size(), 5u);
    EXPECT_EQ(v[0].key, "0000012345");
    // Text before the first comma is uppercased as the registration. Everything after it, later
    // commas included, is the description.
    EXPECT_EQ(v[0].registration, "BA-123XY");
    EXPECT_EQ(v[0].description, "Škoda Octavia, biela");
    EXPECT_EQ(v[1].registration, "");
    EXPECT_EQ(v[1].description, "no comma here");
    EXPECT_EQ(v[2].registration, "?\?-?????");
    EXPECT_EQ(v[2].description, "Vozidlo 2");
    EXPECT_EQ(v[3].registration, "");
    EXPECT_EQ(v[3].description, "");
    // Uppercasing also covers the Slovak letters with diacritics.
    EXPECT_EQ(v[4].registration, "ŽŽ-ČŠĽ");
    EXPECT_EQ(v[4].description, "");

    // With no entries, a single placeholder vehicle comes back, not an empty list.
    const auto none = read_vehicle_list({});
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].key, "??????????");
    EXPECT_EQ(none[0].registration, "DL-R4470");
    EXPECT_EQ(none[0].description, "Žiadne vozidlo !!!");
}

TEST(VehicleListTest, LatinUpperCase) {
    // Only the listed Latin lowercase letters are raised. ß, ÿ, ı and ŉ come back unchanged.
    EXPECT_EQ(latin_upper("aäáčďéíĺľňóôŕšťúýž öüß ÿ ı ŉ"), "AÄÁČĎÉÍĹĽŇÓÔŔŠŤÚÝŽ ÖÜß ÿ ı ŉ");
    EXPECT_EQ(latin_upper("ĽĹŇŽ 12-€"), "ĽĹŇŽ 12-€");
}

TEST(TimeWindowsTest, ValuesDefaultsAndEnds) {
    const auto w = read_time_windows({{"a", std::string("06:00:00 14:30:00")},
                                      {"whatever", std::nullopt},
                                      {"c", std::string("")},
                                      {"d", std::string("7:00")}});
    ASSERT_EQ(w.size(), 4u);
    EXPECT_EQ(w[1], "??:??:?? ??:??:??");
    EXPECT_EQ(time_window_start(w[0]), "06:00:00");
    EXPECT_EQ(time_window_end(w[0]), "14:30:00");
    EXPECT_EQ(time_window_start(w[2]), "");
    EXPECT_EQ(time_window_end(w[2]), "");
    // A value with a single token serves as both the start and the end.
    EXPECT_EQ(time_window_start(w[3]), "7:00");
    EXPECT_EQ(time_window_end(w[3]), "7:00");
    EXPECT_EQ(time_window_end("x 12:00:ľľ"), "12:00:ľľ");  // characters, not bytes
    // With no entries, two default half-day windows come back.
    EXPECT_EQ(read_time_windows({}), (std::vector<std::string>{"00:00:00 12:00:00", "12:00:00 24:00:00"}));
}

TEST(PathLookup, FindsFilesWhateverTheirCase) {
    TempFolder dir;
    fs::create_directories(dir.file("Sub"));
    write_file_atomically(dir.file("Sub/150309.gps"), "x");
    // A backslash separator and a different case both resolve, and the result is the path as it is
    // stored on disk.
    EXPECT_EQ(find_ignoring_case(dir.path(), "SUB\\150309.GPS"), dir.file("Sub/150309.gps"));
    EXPECT_EQ(find_ignoring_case(dir.path(), "sub/150309.GPS"), dir.file("Sub/150309.gps"));
    EXPECT_EQ(find_ignoring_case(dir.path(), "sub/160309.GPS"), std::nullopt);
    // When nothing matches, the name is joined as given, so the caller still has a path to create
    // or report.
    EXPECT_EQ(resolve_ignoring_case(dir.path(), "nope/x.GPS"), dir.file("nope/x.GPS"));
    EXPECT_EQ(join_path("E:\\", "150309.GPS"), "E:/150309.GPS");
}

TEST(Cp1250, LegacyTextKeepsUtf8AndDecodesTheRest) {
    // Text that is already valid UTF-8 is kept as it is. Otherwise each byte is decoded as
    // Windows-1250.
    EXPECT_EQ(legacy_text_to_utf8("BA-123AB Škoda"), "BA-123AB Škoda");
    EXPECT_EQ(legacy_text_to_utf8("BA-123AB \x8Akoda"), "BA-123AB Škoda");
    EXPECT_FALSE(is_utf8("\xC0\xAF"));          // overlong "/"
    EXPECT_FALSE(is_utf8("\xED\xA0\x80"));      // surrogate
    EXPECT_FALSE(is_utf8("\xC5"));              // cut sequence
    EXPECT_TRUE(is_utf8("\xF0\x9F\x9A\x97"));   // four bytes
}
