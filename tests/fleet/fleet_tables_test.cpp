// The exceptions' descriptions as the files print them (Slovak) and as the
// fleet window shows them in another language, built from the same figures.
#include <gtest/gtest.h>

#include "app/languages.h"
#include "fleet/fleet_tables.h"

namespace tripdesk::fleet {
namespace {

using Kind = FleetException::Kind;

// Builds an exception from a kind and its named figures, leaving every other field at its default.
FleetException exception(Kind kind, std::vector<Figure> detail) {
    FleetException e;
    e.kind = kind;
    e.detail = std::move(detail);
    return e;
}

TEST(FleetTables, ExceptionTextsInSlovakAndInTheWindowsLanguage) {
    struct Case {
        FleetException e;
        const char* slovak;
        const char* english;
    };
    // Figures mix int64_t, double and string values. Kilometres print with two decimals, so 3.456
    // becomes "3.46". ISO dates print as dd.mm.yyyy, so "2026-03-29" becomes "29.03.2026".
    // end_time_s of 3 × 3600 + 5 × 60 = 11100 s prints as "03:05". Odometer readings print with
    // one decimal, and the distances between them with two.
    const Case cases[] = {
        {exception(Kind::speeding, {{"duration_s", int64_t{75}}, {"max_speed", int64_t{152}}, {"limit_kmh", int64_t{130}}}),
         "75 s nad 130 km/h, najviac 152 km/h", "75 s above 130 km/h, at most 152 km/h"},
        {exception(Kind::after_hours, {{"record", int64_t{301}}, {"km", 12.5}}), "jazda od záznamu 301, 12.50 km",
         "trip from record 301, 12.50 km"},
        // Arriving on the next day: the departure's text inside the arrival's.
        {exception(Kind::after_hours, {{"record", int64_t{1}},
                                       {"km", 3.456},
                                       {"end_date", std::string("2026-03-29")},
                                       {"end_time_s", int64_t{3 * 3600 + 5 * 60}}}),
         "jazda od záznamu 1, 3.46 km, príchod 29.03.2026 03:05", "trip from record 1, 3.46 km, arrival 29.03.2026 03:05"},
        {exception(Kind::gap, {{"reason", std::string("no_trip")}, {"file", std::string("050326.GPS")},
                               {"records", int64_t{40}}}),
         "súbor 050326.GPS: 40 záznamov, žiadna jazda", "file 050326.GPS: 40 records, no trip"},
        {exception(Kind::gap, {{"reason", std::string("no_day_files")},
                               {"from", std::string("2026-03-06")},
                               {"to", std::string("2026-03-27")},
                               {"days", int64_t{22}}}),
         "22 dní bez záznamov (06.03.2026 - 27.03.2026)", "22 days without records (06.03.2026 - 27.03.2026)"},
        {exception(Kind::private_limit, {{"month", std::string("2026-03")}, {"private_km", 512.4}, {"limit_km", int64_t{500}}}),
         "súkromné km v mesiaci 2026-03: 512.40 km (limit 500 km)", "private km in the month 2026-03: 512.40 km (limit 500 km)"},
        {exception(Kind::odometer, {{"reading_km", 10520.0},
                                    {"previous_date", std::string("2026-03-01")},
                                    {"previous_km", 10000.0},
                                    {"odometer_km", 520.0},
                                    {"gps_km", 480.25}}),
         "stav 10520.0 km, od 01.03.2026 (10000.0 km) tachometer 520.00 km, GPS 480.25 km",
         "reading 10520.0 km, since 01.03.2026 (10000.0 km) odometer 520.00 km, GPS 480.25 km"},
    };
    for (const Case& c : cases) {
        // One Text is built per exception, and both expected languages are derived from it.
        const Text text = exception_text(c.e);
        EXPECT_EQ(text.slovak(), c.slovak);
        // The English string comes from looking up the same Text in the window's language table,
        // not from a separate builder.
        EXPECT_EQ(app::text_in("Tfrm_vozpark", text, app::kEnglish), c.english);
        // Each kind's label must have a row in the language table, or the window could not
        // translate it.
        EXPECT_TRUE(app::has_table_row(Text(exception_kind_text(c.e.kind))));
    }
}

}  // namespace
}  // namespace tripdesk::fleet
