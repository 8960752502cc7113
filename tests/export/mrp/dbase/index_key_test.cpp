/*
 * Tests the index key builders. number_key packs a double into a 12-byte key in one of the
 * DigitCount variants, and date_key turns a date into an 8-byte double. compare_keys orders two
 * keys by their type letter.
 */
#include "export/mrp/dbase/index_key.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "common/c_format.h"
#include "export/mrp/dbase/dbase_error.h"

namespace tripdesk::dbase {
namespace {

const Collation& kBytes = Collation::binary();  // number and date keys ignore it

// The first `bytes` bytes of the key as upper-case hex, two digits each, so keys can be compared
// as readable strings.
std::string hex_prefix(const std::string& key, size_t bytes) {
    std::string out;
    for (size_t i = 0; i < bytes; ++i) out += c_format("%02X", static_cast<unsigned char>(key[i]));
    return out;
}

TEST(NumberKey, PackedDecimalBytes) {
    // 53680 in the Significant and ToUnits variants differs only in the second byte, 0x11 against
    // 0x15. 0.1+0.2 must give the same key as 0.3, even though the two doubles differ.
    struct Case {
        double value;
        DigitCount variant;
        const char* bytes;
    } cases[] = {
        {123.45, DigitCount::Significant, "371512345000"},
        {-7, DigitCount::Significant, "358570000000"},
        {0.05, DigitCount::Significant, "330550000000"},
        {1200, DigitCount::Significant, "380912000000"},
        {0, DigitCount::Significant, "340100000000"},
        {53680, DigitCount::Significant, "391153680000"},
        {53680, DigitCount::ToUnits, "391553680000"},
        {12345, DigitCount::Even, "391912345000"},
        {0.3, DigitCount::Significant, "340530000000"},
        {0.1 + 0.2, DigitCount::Significant, "340530000000"},
    };
    // Only the first six bytes vary in these cases, and the other six must be zero.
    for (const Case& c : cases) {
        const std::string key = number_key(c.value, c.variant);
        ASSERT_EQ(key.size(), 12u);
        EXPECT_EQ(hex_prefix(key, 6), c.bytes) << c.value;
        EXPECT_EQ(key.substr(6), std::string(6, '\0')) << c.value;
    }
}

TEST(NumberKey, ValuesTheKeyCannotHoldAreRefused) {
    // The exponent is one byte: 1e202 and 1e-53 are its ends.
    for (const double value : {HUGE_VAL, -HUGE_VAL, std::nan(""), 1e203, -1e203, 1e-54}) {
        // Infinities, NaN and values just past either end of the exponent must all be refused.
        EXPECT_THROW(number_key(value, DigitCount::Significant), DbaseError) << value;
    }
    EXPECT_EQ(hex_prefix(number_key(1e202, DigitCount::Significant), 2), "FF05");
    EXPECT_EQ(hex_prefix(number_key(-1e-53, DigitCount::Significant), 2), "0085");
}

TEST(NumberKey, OrderFollowsTheNumbers) {
    std::vector<double> values = {-1500, -12.5, -7, -0.05, 0, 0.001, 0.05, 0.5, 1, 7, 9.99, 10, 12.5, 100, 1200, 53680};
    std::vector<std::string> keys;
    for (const double v : values) keys.push_back(number_key(v, DigitCount::Significant));
    // Checks every ordered pair, each value against itself included. compare_keys must return -1,
    // 0 or 1 exactly as the doubles compare.
    for (size_t i = 0; i < keys.size(); ++i)
        for (size_t j = 0; j < keys.size(); ++j) {
            const int expected = values[i] < values[j] ? -1 : values[i] > values[j];
            EXPECT_EQ(compare_keys('N', keys[i], keys[j], kBytes), expected) << values[i] << " vs " << values[j];
        }
    // The digit-count variants of one value are equal in order.
    EXPECT_EQ(compare_keys('N', number_key(53680, DigitCount::ToUnits), number_key(53680, DigitCount::Significant), kBytes), 0);
}

TEST(DateKey, JulianDayAsDouble) {
    const std::string key = date_key({1981, 1, 1}, EmptyDate::Zero);
    double value = 0;
    std::memcpy(&value, key.data(), 8);  // the test machine is little-endian like the file
    // 1981-01-01 must give the double 2444606.
    EXPECT_EQ(value, 2444606.0);
    EXPECT_LT(compare_keys('D', date_key({2009, 3, 15}, EmptyDate::Zero), date_key({2009, 3, 16}, EmptyDate::Zero), kBytes), 0);
    // EmptyDate chooses where the empty date sorts. Zero puts it before 1900-01-01, and Huge puts
    // it after 2155-01-01.
    EXPECT_LT(compare_keys('D', date_key({}, EmptyDate::Zero), date_key({1900, 1, 1}, EmptyDate::Zero), kBytes), 0);
    EXPECT_GT(compare_keys('D', date_key({}, EmptyDate::Huge), date_key({2155, 1, 1}, EmptyDate::Zero), kBytes), 0);
}

}  // namespace
}  // namespace tripdesk::dbase
