/*
 * Checks the text helpers for output: CSV numbers, dates and spreadsheet-safe cells, cleaning text
 * down to printable UTF-8, writing and reading ISO dates, and filling numbered % placeholders.
 */
#include "common/csv_text.h"

#include <gtest/gtest.h>

#include "common/fill_in.h"
#include "common/iso_date.h"
#include "common/printable_utf8.h"

namespace tripdesk {
namespace {

TEST(CsvText, NumbersDatesAndFormulaSafeTexts) {
    EXPECT_EQ(csv_decimal(12.345, 2, ","), "12,35");  // printf's rounding of the binary value
    EXPECT_EQ(csv_decimal(1005.0, 1, ";x"), "1005;0");  // the first character counts
    EXPECT_EQ(csv_decimal(-0.5, 2, ""), "-0.50");       // a full stop when none is set
    EXPECT_EQ(csv_decimal(7, 0, ","), "7");
    EXPECT_EQ(csv_date(5, 3, 2009, "/"), "05/03/2009");
    EXPECT_EQ(csv_date(15, 12, 2010, ". "), "15. 12. 2010");

    const struct {
        const char* in;
        const char* out;
    } texts[] = {
        {"Hlavná 1", "Hlavná 1"},        {"=1+1", "'=1+1"},  {"+421 2", "'+421 2"}, {"-5", "'-5"},
        {"@SUM(A1)", "'@SUM(A1)"},       {"a \"b\"", "a \"\"b\"\""}, {"", ""}, {"1=1", "1=1"},
    };
    // A leading =, +, - or @ gets an apostrophe in front and inner double quotes are doubled;
    // "1=1" stays because only the first character is checked.
    for (const auto& t : texts) EXPECT_EQ(csv_safe_text(t.in), t.out) << t.in;
}

TEST(PrintableUtf8, ValidTextStaysInvalidBytesBecomeReplacementsControlsGo) {
    const std::string r = "\xEF\xBF\xBD";  // U+FFFD
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"Námestie SNP 1, Žilina", "Námestie SNP 1, Žilina"},
        {"a\tb\r\nc", "abc"},
        {std::string("x\0y", 3), "xy"},
        {"del\x7F c1\xC2\x85.", "del c1."},
        {"\xE2\x82\xAC \xF0\x9F\x9A\x97", "\xE2\x82\xAC \xF0\x9F\x9A\x97"},  // euro sign, a car
        {"\xFF\xFEok", r + r + "ok"},
        {"\x80lone", r + "lone"},
        {"\xC0\xAF", r + r},                  // overlong "/"
        {"\xED\xA0\x80", r + r + r},         // a surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},  // past U+10FFFF
        {"cut \xC5", "cut " + r},
        {"", ""},
    };
    // Each byte of an invalid sequence becomes its own U+FFFD: the overlong pair gives two, the
    // surrogate three, the code point past U+10FFFF four. Tabs, CR, LF, NUL, DEL and the C1
    // control C2 85 are removed.
    for (const auto& c : cases) EXPECT_EQ(printable_utf8(c.in), c.out) << c.in;
}

TEST(IsoDate, WrittenAndReadBack) {
    using namespace std::chrono;
    EXPECT_EQ(iso_date(CalendarDate{year(2009), month(3), day(5)}), "2009-03-05");
    EXPECT_EQ(parse_iso_date("2024-02-29"), (CalendarDate{year(2024), month(2), day(29)}));
    // Refused: a date that does not exist (2023 is no leap year), a month of 13, an unpadded
    // month, other separators, a trailing space, empty text and letters.
    for (const char* bad : {"2023-02-29", "2009-13-01", "2009-3-05", "2009/03/05", "2009-03-05 ", "", "abcd-ef-gh"})
        EXPECT_EQ(parse_iso_date(bad), std::nullopt) << bad;
}

TEST(FillIn, TakesValuesInOrderAndLeavesOtherPercents) {
    // %1 and %2 take the first and second values wherever they stand; %3, which has no value, and
    // the bare % stay as they are.
    EXPECT_EQ(fill_in("%2 a %1, 100 %, %3", {"x", "y"}), "y a x, 100 %, %3");
}

}  // namespace
}  // namespace tripdesk
