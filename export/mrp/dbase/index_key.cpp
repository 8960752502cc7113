/*
 * Builds the key bytes of number and date index tags and puts two keys of any tag type in order. A
 * number key is a sign-and-count byte and an exponent byte, then up to twenty decimal digits
 * packed two per byte. Comparing number keys therefore looks at the sign, then the exponent byte,
 * then the packed digits. A date key is the bytes of a double, read back and compared as a number.
 * Character keys are left to the collation.
 */
#include "export/mrp/dbase/index_key.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "common/c_format.h"
#include "export/mrp/dbase/dbase_error.h"

namespace tripdesk::dbase {
namespace {

constexpr int kExponentBase = 0x34;
constexpr size_t kNumberKeyLength = 12;

}  // namespace

// Example 12.5: the text is 1.25000000000000e+01 and the digits shrink to 125. Exponent 1 gives
// two integer digits, so byte 0 is 0x36 and byte 1 is 3<<2|1 = 0x0D. The digits pack as 0x12 0x50
// and the remaining bytes stay zero.
std::string number_key(double value, DigitCount variant) {
    if (!std::isfinite(value)) throw DbaseError(c_format("%f cannot be an index key", value));
    std::string key(kNumberKeyLength, '\0');
    // 15 significant digits hold every value a numeric field can store and
    // drop binary noise such as 0.30000000000000004.
    const std::string text = c_format("%.14e", std::fabs(value));  // d.dddddddddddddde±XX
    const size_t e = text.find('e');
    std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
    const int exponent = std::stoi(text.substr(e + 1));
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    // Zero, positive or negative, gets a digit count of 0 and no sign bit.
    if (value == 0 || digits.empty()) {
        key[0] = char(kExponentBase);
        key[1] = 0x01;
        return key;
    }
    size_t count = digits.size();
    const int integer_digits = exponent + 1;
    // The exponent is one byte of the key.
    if (kExponentBase + integer_digits < 0 || kExponentBase + integer_digits > 0xFF)
        throw DbaseError(c_format("%.14e is too large or too small for an index key", value));
    // ToUnits pads 1200 (digits 12, four integer digits) to four digits; Even pads three digits to
    // four.
    if (variant == DigitCount::ToUnits && integer_digits > int(count)) count = size_t(integer_digits);
    if (variant == DigitCount::Even && count % 2) ++count;
    count = std::min<size_t>(count, 20);
    digits.resize(count, '0');
    key[0] = char(kExponentBase + integer_digits);
    key[1] = char((value < 0 ? 0x80 : 0) | (count << 2) | 0x01);
    for (size_t i = 0; i < count; ++i) {
        const int d = digits[i] - '0';
        key[2 + i / 2] = char(static_cast<unsigned char>(key[2 + i / 2]) | (i % 2 ? d : d << 4));
    }
    return key;
}

std::string date_key(const CalendarDate& date, EmptyDate variant) {
    // The double's bytes are stored least significant first by shifting, whatever the host's byte
    // order.
    const double value = date.empty() ? (variant == EmptyDate::Huge ? 1.0e100 : 0.0) : double(julian_day(date));
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    std::string key(8, '\0');
    for (int i = 0; i < 8; ++i) key[i] = char(bits >> (8 * i) & 0xFF);
    return key;
}

namespace {

double date_value(std::string_view key) {
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= uint64_t(static_cast<unsigned char>(key[i])) << (8 * i);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

int compare_numbers(std::string_view a, std::string_view b) {
    const auto byte = [](std::string_view k, size_t i) { return static_cast<unsigned char>(k[i]); };
    const bool neg_a = byte(a, 1) & 0x80, neg_b = byte(b, 1) & 0x80;
    if (neg_a != neg_b) return neg_a ? -1 : 1;
    const int count_a = byte(a, 1) >> 2 & 0x1F, count_b = byte(b, 1) >> 2 & 0x1F;
    // A zero key compares as exponent 0, whatever its first byte holds.
    const int exp_a = count_a ? byte(a, 0) : 0, exp_b = count_b ? byte(b, 0) : 0;
    int result = exp_a < exp_b ? -1 : exp_a > exp_b;
    if (result == 0) {
        // Enough bytes for the longer digit count are compared; the shorter key's missing digits
        // are zero bytes, so 1.2 and 1.20 tie.
        const size_t bytes = size_t(std::max(count_a, count_b) + 1) / 2;
        result = std::memcmp(a.data() + 2, b.data() + 2, std::min<size_t>(bytes, 10));
        result = result < 0 ? -1 : result > 0;
    }
    // Among negatives a larger magnitude sorts lower, so the result is turned round.
    return neg_a ? -result : result;
}

}  // namespace

int compare_keys(char key_type, std::string_view a, std::string_view b, const Collation& collation) {
    if (key_type == 'N') return compare_numbers(a, b);
    if (key_type == 'D') {
        const double x = date_value(a), y = date_value(b);
        return x < y ? -1 : x > y;
    }
    return collation.compare(a, b);
}

}  // namespace tripdesk::dbase
