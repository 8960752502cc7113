// The offline gazetteer: the nearest of many places found by the tree exactly
// as a search of every place finds it, the index file read back whole or
// refused, and positions named by the installed index of GeoNames' places.
#include "geo/gazetteer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "common/atomic_file.h"
#include "common/ground_distance.h"
#include "common/installed_files.h"
#include "common/io_error.h"
#include "geo/town_naming.h"
#include "support/temp_folder.h"

namespace tripdesk::geo {
namespace {

// Places scattered over the whole earth and thickly over a small region, some
// on the date line and at the poles, some on the very same spot.
std::vector<GazetteerPlace> random_places(std::mt19937& random) {
    // The world draw covers every latitude and longitude, while the near draw packs 3000 more
    // places into a half-degree square, so the search meets both sparse and crowded regions.
    std::uniform_real_distribution<double> lat(-90.0, 90.0), lon(-180.0, 180.0);
    std::uniform_real_distribution<double> near_lat(48.0, 48.5), near_lon(17.0, 17.5);
    std::vector<GazetteerPlace> places;
    for (int i = 0; i < 3000; ++i) places.push_back({"w" + std::to_string(i), lat(random), lon(random)});
    for (int i = 0; i < 3000; ++i) places.push_back({"n" + std::to_string(i), near_lat(random), near_lon(random)});
    // The places on the date line, at the pole and the two identical ones exercise longitude
    // wrap-around, a point where every longitude meets, and ties at one spot.
    places.push_back({"date line east", 0.0, 180.0});
    places.push_back({"date line west", 0.5, -179.9});
    places.push_back({"north pole", 90.0, 0.0});
    places.push_back({"twin", 48.25, 17.25});
    places.push_back({"twin", 48.25, 17.25});
    return places;
}

// The nearest place within the distance by looking at every place.
std::optional<double> nearest_by_every_place(const std::vector<GazetteerPlace>& places, double lat, double lon,
                                             double within_m) {
    std::optional<double> best;
    for (const GazetteerPlace& p : places) {
        // The reference measures to place coordinates rounded to five decimals, matching the
        // coordinates the gazetteer hands back, so both distances agree to 1e-6 m.
        const double d = ground_distance_m(lat, lon, std::round(p.lat * 1e5) / 1e5, std::round(p.lon * 1e5) / 1e5);
        // Only the distance is compared later, so which of several equally near places wins here
        // does not matter.
        if (d <= within_m && (!best || d < *best)) best = d;
    }
    return best;
}

TEST(Gazetteer, FindsTheNearestPlaceAsASearchOfEveryPlaceDoes) {
    // A fixed seed draws the same places and queries on every run, so a failure repeats.
    std::mt19937 random(20261214);
    const std::vector<GazetteerPlace> places = random_places(random);
    const Gazetteer towns(places);
    // No place of this set is dropped, since each has a name and lies on the earth.
    ASSERT_EQ(towns.size(), places.size());
    std::uniform_real_distribution<double> lat(-90.0, 90.0), lon(-180.0, 180.0);
    // The query box reaches 0.1 degree past the crowded square on every side, so some queries lie
    // just outside it.
    std::uniform_real_distribution<double> near_lat(47.9, 48.6), near_lon(16.9, 17.6);
    // Fixed queries sit just across the date line from the places placed there and at both poles,
    // where neighbours are far apart in longitude but near on the ground.
    std::vector<std::pair<double, double>> queries = {{0.0, -179.999}, {0.2, 179.95}, {89.99, 123.0}, {-90.0, 0.0}};
    for (int i = 0; i < 500; ++i) queries.emplace_back(lat(random), lon(random));
    for (int i = 0; i < 500; ++i) queries.emplace_back(near_lat(random), near_lon(random));
    for (const auto& [qlat, qlon] : queries) {
        // Radii of 2 km, 20 km and 500 km check both finding nothing and finding the nearest of
        // many candidates.
        for (const double within : {2000.0, 20000.0, 500000.0}) {
            const std::optional<NearestPlace> found = towns.nearest(qlat, qlon, within);
            const std::optional<double> expected = nearest_by_every_place(places, qlat, qlon, within);
            // Found and not found must agree before distances are compared; a mismatch stops the
            // test at the first query that shows it.
            ASSERT_EQ(found.has_value(), expected.has_value()) << qlat << " " << qlon << " " << within;
            if (!found) continue;
            EXPECT_NEAR(found->distance_m, *expected, 1e-6) << qlat << " " << qlon << " " << within;
            // The reported distance must equal exactly what ground_distance_m gives for the
            // returned coordinates.
            EXPECT_DOUBLE_EQ(found->distance_m, ground_distance_m(qlat, qlon, found->lat, found->lon));
        }
    }
    // Across the date line, and the two places on one spot give one of their names.
    EXPECT_EQ(towns.nearest(0.0, -179.99, 5000.0)->name, "date line east");
    // Both twins lie on the query point with one name, so whichever is returned, the name is the
    // same.
    EXPECT_EQ(towns.nearest(48.25, 17.25, 10.0)->name, "twin");
}

TEST(Gazetteer, NoPlaceForPositionsOffTheEarthOrWithoutPlaces) {
    // Of four places only Trnava is kept: an empty name, latitude 91 and a NaN latitude are all
    // left out on construction.
    const Gazetteer towns({{"Trnava", 48.37741, 17.58723}, {"", 48.0, 17.0}, {"Off", 91.0, 0.0},
                           {"Nan", std::nan(""), 0.0}});
    EXPECT_EQ(towns.size(), 1u);  // the nameless place and those off the earth are left out
    // NaN, infinite or out-of-range coordinates give no place even within 10,000 km.
    for (const auto& [lat, lon] : std::vector<std::pair<double, double>>{
             {std::nan(""), 17.0}, {48.0, INFINITY}, {90.5, 17.0}, {48.0, -181.0}})
        EXPECT_FALSE(towns.nearest(lat, lon, 1e7)) << lat << " " << lon;
    // A NaN or negative radius gives nothing, even at a place's exact position.
    EXPECT_FALSE(towns.nearest(48.37741, 17.58723, std::nan("")));
    EXPECT_FALSE(towns.nearest(48.37741, 17.58723, -1.0));
    // A default-built gazetteer holds no places and answers every query with nothing.
    EXPECT_FALSE(Gazetteer().nearest(48.0, 17.0, 1e7));
}

TEST(Gazetteer, IndexFileReadsBackAndADamagedOneIsRefused) {
    const Gazetteer towns({{"Trnava", 48.37741, 17.58723}, {"Žilina", 49.22315, 18.73941}, {"Komárno", 47.76356, 18.12263}});
    // The index bytes are written atomically and loaded back; saving the loaded copy must then
    // give the same bytes again.
    const std::string bytes = towns.index_bytes();
    testing::TempFolder folder;
    write_file_atomically(folder.file("places.idx"), bytes);
    const Gazetteer read = Gazetteer::load(folder.file("places.idx"));
    ASSERT_EQ(read.size(), 3u);
    // The query lies about 6 m from Žilina, well inside 100 m; the name keeps its diacritics and
    // the coordinates come back unchanged.
    const std::optional<NearestPlace> zilina = read.nearest(49.2231, 18.7394, 100.0);
    ASSERT_TRUE(zilina);
    EXPECT_EQ(zilina->name, "Žilina");
    EXPECT_DOUBLE_EQ(zilina->lat, 49.22315);
    EXPECT_DOUBLE_EQ(zilina->lon, 18.73941);
    EXPECT_EQ(read.index_bytes(), bytes);

    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string bad_name_end = bytes;
    bad_name_end[20 + 8] = 0;  // the first name ends where it starts
    std::string far_north = bytes;
    far_north[23] = 0x7f;  // the first latitude beyond 90 degrees
    // Each damaged copy differs from the good bytes in one way: its first six bytes, the byte at
    // offset 8, one byte missing or one extra, or a single byte inside the first record.
    const Case cases[] = {
        {"empty", ""},
        {"another format", "GIF89a" + bytes.substr(6)},
        {"another version", bytes.substr(0, 8) + '\2' + bytes.substr(9)},
        {"cut short", bytes.substr(0, bytes.size() - 1)},
        {"longer", bytes + "x"},
        {"a name of no length", bad_name_end},
        {"a latitude off the earth", far_north},
    };
    for (const Case& c : cases) {
        write_file_atomically(folder.file("bad.idx"), c.bytes);
        // Every damaged file, like the missing one after the loop, must make load throw IoError.
        EXPECT_THROW(Gazetteer::load(folder.file("bad.idx")), IoError) << c.what;
    }
    EXPECT_THROW(Gazetteer::load(folder.file("missing.idx")), IoError);
}

TEST(TownNaming, InTheTownNearItOrNoName) {
    const Gazetteer towns({{"Stred", 48.0, 17.0}});
    // A degree of latitude is 111.195 km on the mean sphere; of longitude, that times cos(48°).
    const double km_lat = 1.0 / 111.19508;
    const double km_lon = km_lat / std::cos(48.0 * 3.14159265358979 / 180.0);
    struct Case {
        double dlat_km, dlon_km;
        std::optional<std::string> name;
    };
    // Within 2 km the town's own name is given; from there to 20 km the text gives the distance to
    // one decimal and the compass point from the town to the position; past 20 km no name. For
    // example 7 km south and 7 km west is sqrt(98) = 9.9 km JZ, and 8 north with 3 west is 8.5 km
    // at about -20.6 degrees, still S.
    const Case cases[] = {
        {0.0, 0.0, "Stred"},
        {1.99, 0.0, "Stred"},
        {0.0, -2.01, "pri obci Stred (2.0 km Z)"},
        {3.4 / std::sqrt(2.0), 3.4 / std::sqrt(2.0), "pri obci Stred (3.4 km SV)"},
        {-5.0, 0.0, "pri obci Stred (5.0 km J)"},
        {0.0, 12.34, "pri obci Stred (12.3 km V)"},
        {-7.0, -7.0, "pri obci Stred (9.9 km JZ)"},
        {8.0, -3.0, "pri obci Stred (8.5 km S)"},  // within 22.5 degrees of north
        {19.99, 0.0, "pri obci Stred (20.0 km S)"},
        {20.01, 0.0, std::nullopt},
    };
    // Offsets are added in degrees around the town, so each case's distance is the length of its
    // offset in km.
    for (const Case& c : cases)
        EXPECT_EQ(town_name(towns, 48.0 + c.dlat_km * km_lat, 17.0 + c.dlon_km * km_lon), c.name)
            << c.dlat_km << " " << c.dlon_km;
}

TEST(TownNaming, CompassPointsOfBearings) {
    // Eight points of 45 degrees each are centred on their bearing, so north covers 337.5 to 22.5;
    // negative and over-360 bearings wrap first, -90 to west and 765 to north-east.
    const std::pair<double, const char*> cases[] = {{0, "S"},     {22.4, "S"},   {22.6, "SV"}, {45, "SV"},
                                                    {90, "V"},    {135, "JV"},   {180, "J"},   {225, "JZ"},
                                                    {270, "Z"},   {315, "SZ"},   {337.4, "SZ"}, {337.6, "S"},
                                                    {359.9, "S"}, {-90, "Z"},    {720 + 45, "SV"}};
    for (const auto& [bearing, point] : cases) EXPECT_STREQ(compass_point(bearing), point) << bearing;
}

// The index the build installs beside the programs, GeoNames' populated places.
class InstalledTowns : public ::testing::Test {
protected:
    // The installed index is loaded once before this suite's tests and deleted after them; every
    // test reads the same instance.
    static void SetUpTestSuite() { towns_ = new Gazetteer(Gazetteer::load(installed_files().gazetteer)); }
    static void TearDownTestSuite() { delete towns_; }
    static const Gazetteer* towns_;
};
const Gazetteer* InstalledTowns::towns_ = nullptr;

TEST_F(InstalledTowns, KnownTownsTheirSurroundingsBordersAndTheSea) {
    // Over 100000 places shows the full installed index was loaded, not a small set.
    EXPECT_GT(towns_->size(), 100000u);
    struct Case {
        const char* what;
        double lat, lon;
        std::optional<std::string> name;
    };
    // At the border each bank is named after the town on that side, so the nearest place decides,
    // not the country; open sea lies over 20 km from any place and gets no name.
    const Case cases[] = {
        {"Trnava's centre", 48.37741, 17.58723, "Trnava"},
        {"Bratislava's old town", 48.14910, 17.10770, "Bratislava"},
        {"3 km north-east of Trnava", 48.39649, 17.61602, "pri obci Trnava (3.0 km SV)"},
        {"2.6 km south of Trnava", 48.35400, 17.58720, "pri obci Trnava (2.6 km J)"},
        // Komárno and Komárom face each other across the Danube, the border.
        {"the Slovak bank at Komárno", 47.76300, 18.12300, "Komárno"},
        {"the Hungarian bank at Komárom", 47.74400, 18.11900, "Komárom"},
        {"the Morava at Hodonín, across from Slovakia", 48.84500, 17.14800, "Hodonín"},
        {"the Adriatic between Italy and Croatia", 42.70000, 16.00000, std::nullopt},
        {"the Black Sea", 43.50000, 34.00000, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(town_name(*towns_, c.lat, c.lon), c.name) << c.what;
}

}  // namespace
}  // namespace tripdesk::geo
