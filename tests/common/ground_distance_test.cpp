// Distances and directions on the ground.
#include "common/ground_distance.h"

#include <gtest/gtest.h>

namespace tripdesk {
namespace {

TEST(GroundDistance, MetresOnTheGround) {
    EXPECT_NEAR(ground_distance_m(48.0, 17.0, 48.0, 17.002), 148.8, 0.5);
    EXPECT_NEAR(ground_distance_m(48.0, 17.0, 48.0016, 17.0), 177.9, 0.5);
    EXPECT_NEAR(ground_distance_m(48.0, 17.0, 49.0, 17.0), 111195.1, 0.1);  // a degree along a meridian
    EXPECT_NEAR(ground_distance_m(0.0, 179.9995, 0.0, -179.9995), 111.2, 0.1);  // across the date line
}

TEST(GroundDistance, BearingFromTheFirstPositionToTheSecond) {
    struct Case {
        double lat1, lon1, lat2, lon2, bearing;
    };
    const Case cases[] = {
        {48.0, 17.0, 48.1, 17.0, 0.0},           // north
        {48.0, 17.0, 48.0, 17.1, 89.96},         // east, a little north of it on a great circle
        {48.0, 17.0, 47.9, 17.0, 180.0},         // south
        {48.0, 17.0, 48.0, 16.9, 270.04},        // west
        {48.0, 17.0, 48.1, 17.1495, 45.0},       // north-east
        {0.0, 179.9, 0.0, -179.9, 90.0},         // east across the date line
        {48.0, 17.0, 48.0, 17.0, 0.0},           // the same spot
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ground_bearing_deg(c.lat1, c.lon1, c.lat2, c.lon2), c.bearing, 0.1)
            << c.lat1 << " " << c.lon1 << " -> " << c.lat2 << " " << c.lon2;
}

}  // namespace
}  // namespace tripdesk
