// The --json outputs' string literals and numbers: what must be escaped is,
// everything else (UTF-8 included) is copied as it stands, before, between
// and after escapes; the fleet overview's object written piece by piece.
#include <gtest/gtest.h>

#include "cli/cli_fleet_json.h"
#include "cli/cli_json.h"

namespace tripdesk::cli {
namespace {

TEST(CliJson, StringsEscapeQuotesBackslashesAndControlCharactersOnly) {
    struct Case {
        std::string text;
        const char* json;
    };
    const Case cases[] = {
        {"", "\"\""},
        {"Žilina, Námestie SNP", "\"Žilina, Námestie SNP\""},
        {"a\"b", "\"a\\\"b\""},
        {"\\", "\"\\\\\""},
        {"C:\\cesta\\\"x\"", "\"C:\\\\cesta\\\\\\\"x\\\"\""},
        {"riadok\r\nďalší\tstĺpec", "\"riadok\\r\\nďalší\\tstĺpec\""},
        {std::string("a\x01" "b\x1f", 4), "\"a\\u0001b\\u001f\""},
        {std::string("\0", 1), "\"\\u0000\""},
        {"\x7f~", "\"\x7f~\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(json_string(c.text), c.json) << c.text;
        // The appending form starts after a "[" already in the buffer, so it must add the literal
        // without clearing what is there.
        std::string appended = "[";
        append_json_string(appended, c.text);
        EXPECT_EQ(appended, std::string("[") + c.json);
    }
}

TEST(CliJson, NumbersReadBackAsTheSameDouble) {
    // Exact equality after std::stod needs enough digits to round-trip values like 0.1 and 1/3,
    // which have no short decimal form.
    for (const double value : {0.0, 1.0, -2.5, 0.1, 1.0 / 3.0, 123456.789, 1e-7}) {
        const std::string text = json_number(value);
        EXPECT_EQ(std::stod(text), value) << text;
        std::string appended = "x";
        append_json_number(appended, value);
        EXPECT_EQ(appended, "x" + text);
    }
    // The shortest form is expected too: 12.5 stays 12.5, and a whole 3.0 is written 3 with no
    // fraction, as commute_km 0 is below.
    EXPECT_EQ(json_number(12.5), "12.5");
    EXPECT_EQ(json_number(3.0), "3");
}

// A small report with every kind of value: a driver without a name, an
// exception without a time or place, figures of each type, texts to escape.
TEST(CliJson, FleetReportAsOneObject) {
    using namespace std::chrono;
    fleet::FleetReport r;
    r.from = CalendarDate{year(2026), March, day(1)};
    r.to = CalendarDate{year(2026), March, day(31)};
    fleet::VehicleMonth m;
    m.month = "2026-03";
    m.days = 2;
    m.trips = 3;
    m.km = 12.5;
    m.business_km = 10.25;
    m.private_km = 2.25;
    m.commute_km = 0;
    m.driving_s = 3725;
    m.max_speed = 131;
    m.drivers = {"01020304", "0a0b0c0d"};
    // The label holds a double quote, so every place it appears in the output must show it
    // escaped.
    r.vehicles = {{"BA-1\"X", {m}}};
    fleet::DriverMonth dm;
    dm.month = "2026-03";
    dm.km = 1.5;
    dm.trips = 1;
    dm.vehicles = {"BA-1\"X"};
    dm.business_km = 0.5;
    dm.private_km = 0.25;
    dm.commute_km = 0.75;
    // The second driver has no name and no months; these must come out as "name":null and
    // "months":[] rather than being left out.
    r.drivers = {{"01020304", "Ján Novák", {dm}}, {"0a0b0c0d", std::nullopt, {}}};
    fleet::FleetException speeding;
    speeding.kind = fleet::FleetException::Kind::speeding;
    speeding.vehicle = "BA-1\"X";
    speeding.driver = "Ján Novák";
    speeding.date = CalendarDate{year(2026), March, day(9)};
    // 23*3600 + 59*60 + 7 = 86347 seconds, written as "23:59:07". The tab in the place becomes \t.
    speeding.time_s = 23 * 3600 + 59 * 60 + 7;
    speeding.place = "Trnava\tmost";
    // Each detail value keeps its type in the given order: the int64 -5 as a bare integer, 0.1 as
    // a number and the file name as a string.
    speeding.detail = {{"duration_s", int64_t{-5}}, {"km", 0.1}, {"file", std::string("090326.GPS")}};
    // The gap sets only kind, vehicle and date. Its unset driver and place come out as empty
    // strings, its unset time as null and its empty detail as {}.
    fleet::FleetException gap;
    gap.kind = fleet::FleetException::Kind::gap;
    gap.vehicle = "BA-1\"X";
    gap.date = CalendarDate{year(2026), March, day(10)};
    r.exceptions = {speeding, gap};
    // The whole object is compared as one string, so key order, the absence of spaces and the
    // single trailing newline are all part of what is expected.
    EXPECT_EQ(fleet_json(r),
              "{\"from\":\"2026-03-01\",\"to\":\"2026-03-31\","
              "\"vehicles\":[{\"label\":\"BA-1\\\"X\",\"months\":[{\"month\":\"2026-03\",\"days\":2,\"trips\":3,"
              "\"km\":12.5,\"business_km\":10.25,\"private_km\":2.25,\"commute_km\":0,\"driving_s\":3725,"
              "\"max_speed\":131,\"drivers\":[\"01020304\",\"0a0b0c0d\"]}]}],"
              "\"drivers\":[{\"key\":\"01020304\",\"name\":\"Ján Novák\",\"months\":[{\"month\":\"2026-03\",\"km\":1.5,"
              "\"trips\":1,\"vehicles\":[\"BA-1\\\"X\"],\"business_km\":0.5,\"private_km\":0.25,\"commute_km\":0.75}]},"
              "{\"key\":\"0a0b0c0d\",\"name\":null,\"months\":[]}],"
              "\"exceptions\":[{\"kind\":\"speeding\",\"vehicle\":\"BA-1\\\"X\",\"driver\":\"Ján Novák\","
              "\"date\":\"2026-03-09\",\"time\":\"23:59:07\",\"place\":\"Trnava\\tmost\","
              "\"detail\":{\"duration_s\":-5,\"km\":0.1,\"file\":\"090326.GPS\"}},"
              "{\"kind\":\"gap\",\"vehicle\":\"BA-1\\\"X\",\"driver\":\"\",\"date\":\"2026-03-10\",\"time\":null,"
              "\"place\":\"\",\"detail\":{}}]}\n");
}

}  // namespace
}  // namespace tripdesk::cli
