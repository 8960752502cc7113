// The exports' number formatting must give exactly what printf gives.
#include "common/c_format.h"
#include "common/number_text.h"
#include "track/logbook_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tripdesk;

namespace {

// The values cover signed zero, decimal ties that binary cannot hold exactly (2.675, 0.015), tiny
// negatives that print as -0.000000 at six places, huge magnitudes, both infinities and NaN.
// printf's rounding and spelling must be matched for all of them.
const double kReals[] = {0.0,     -0.0,     0.005,   0.015,    0.125,    2.675,     1e-7,      -1e-7,
                         48.125,  -17.25,   99.995,  123.4567895, -179.9999995, 1e10, 1e300, -3.4e38,
                         std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                         std::nan("")};
// INT_MIN has no positive int of the same magnitude, and 123456 is wider than every width tested,
// so the width must act only as a minimum.
const int kInts[] = {0, 7, -1, 99, 255, 1000, 12345, 123456, -12345, std::numeric_limits<int>::min()};

TEST(NumberText, FixedMatchesPrintf) {
    for (const double v : kReals) {
        // Width 0 with precision 0 prints no decimal point and no padding.
        for (const auto& [width, precision] : {std::pair{9, 6}, {11, 6}, {6, 2}, {0, 0}}) {
            std::string text;
            append_fixed(text, v, width, precision);
            EXPECT_EQ(text, c_format("%*.*f", width, precision, v)) << v << " " << width << "." << precision;
        }
    }
}

TEST(NumberText, IntegersMatchPrintf) {
    for (const int v : kInts) {
        for (const int width : {2, 3, 5}) {
            std::string text;
            append_int(text, v, width);
            EXPECT_EQ(text, c_format("%*d", width, v)) << v << " " << width;
        }
    }
}

TEST(NumberText, LogbookLineMatchesItsPrintfFormat) {
    logbook::LogbookLine l;
    l.number = 12345;
    l.code = logbook::kPrivatePoint;
    l.month_index = 255;
    l.day = 31;
    l.hour = 23;
    l.minute = 59;
    l.second = 7;
    l.years_since_1900 = 165;
    l.latitude = -48.0000005;
    l.longitude = 179.123456789;
    l.speed = 1000;
    l.distance_km = 1234.565;
    // An engaged key, an empty but engaged key and no key at all. The empty key still appends a
    // trailing space.
    for (const auto& key : {std::optional<std::string>("12345600"), std::optional<std::string>(""),
                            std::optional<std::string>()}) {
        l.key = key;
        // The literal "01" and "04" are fixed parts of the line. The other values are chosen at
        // the edges of each field's width, such as month_index 255 and speed 1000.
        std::string expected = c_format("%5d 01 %s %2d %2d %2d %2d %2d  %3d %11.6f %11.6f %3d %6.2f 04", l.number,
                                        l.code, l.month_index, l.day, l.hour, l.minute, l.second, l.years_since_1900,
                                        l.latitude, l.longitude, l.speed, l.distance_km);
        if (key) expected += " " + *key;
        EXPECT_EQ(logbook::format_line(l), expected);
    }
}

}  // namespace
