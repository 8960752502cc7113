// Catalogue places as trip ends: the nearest named place on the ground
// within the radius.
#include "journal/catalogue_places.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/atomic_file.h"
#include "support/temp_folder.h"
#include "track/day_file_writer.h"

namespace tripdesk::journal {
namespace {

// A names file whose record n holds `names[n]` (ASCII).
track::PlaceNames names_file(const std::vector<std::string>& names) {
    std::string bytes;
    for (const std::string& n : names) {
        std::string record(35, ' ');
        record[0] = static_cast<char>(n.size());
        record.replace(1, n.size(), n);
        bytes += record;
    }
    return track::PlaceNames(bytes);
}

constexpr int kId = track::kFirstPlaceId;

TEST(CataloguePlaces, NearestNamedPlaceOnTheGroundWithinTheRadius) {
    // Around (48.0, 17.0), where a degree of longitude is two thirds of a
    // degree of latitude on the ground:
    //   East  0.0020 deg lon = 149 m  (0.0020 in plain degrees)
    //   North 0.0016 deg lat = 178 m  (0.0016 in plain degrees: nearer that way)
    //   Unnamed right at the position; Twin at East's place, later in the map.
    const track::PlaceMap map({{kId, 17.0020f, 48.0f},
                               {kId + 1, 17.0f, 48.0016f},
                               {kId + 2, 17.0f, 48.0f},
                               {kId + 3, 17.0020f, 48.0f}});
    const CataloguePlaces places(map, names_file({"East", "North", "", "Twin"}));
    EXPECT_EQ(places.size(), 3u);

    struct Case {
        double lat, lon, radius;
        std::optional<std::string> name;
    };
    const Case cases[] = {
        {48.0, 17.0, 300, "East"},   // ground distance, not plain degrees; the earlier of two equal
        {48.0, 17.0, 160, "East"},
        {48.0, 17.0, 140, std::nullopt},  // nothing within 140 m (the unnamed place does not count)
        {48.0016, 17.0, 1, "North"},      // right there
        {48.0030, 17.0, 300, "North"},    // 156 m north of North
        {47.9, 17.0, 300, std::nullopt},
        {std::nan(""), 17.0, 300, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(places.name_near(c.lat, c.lon, c.radius), c.name) << c.lat << " " << c.lon << " " << c.radius;
}

TEST(CataloguePlaces, NoLogbookProgramMeansNoPlaces) {
    testing::TempFolder folder;
    EXPECT_EQ(CataloguePlaces::load(folder.path()).size(), 0u);

    // With the program's files (any letter case) the places are there.
    std::filesystem::create_directories(folder.file("kj_klm"));
    track::DayFileWriter entry(0);  // a writer of little-endian words; its header is cut off
    entry.word(kId).word(0).word(track::word_from_float(17.1f)).word(track::word_from_float(48.1f)).word(0);
    write_file_atomically(folder.file("kj_klm/mista.map"), entry.bytes().substr(track::kHeaderBytes));
    std::string record(35, ' ');
    record[0] = 4;
    record.replace(1, 4, "Senec");
    write_file_atomically(folder.file("Nazvy.kj"), record);
    const CataloguePlaces places = CataloguePlaces::load(folder.path());
    EXPECT_EQ(places.name_near(48.1, 17.1, 10), "Sene");
}

}  // namespace
}  // namespace tripdesk::journal
