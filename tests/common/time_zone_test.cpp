// Local time from the system's time-zone database: the recorded transitions,
// the rule beyond them, the system's zone, and names that are no zone.
#include "common/time_zone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "common/io_error.h"

namespace tripdesk {
namespace {

using namespace std::chrono;

// Seconds since the epoch for a UTC time. The seconds of the day are h*3600+min*60+s, so 0:59:59
// gives 3599.
int64_t at(int y, unsigned m, unsigned d, int h, int min, int s = 0) {
    return utc_seconds(CalendarDate{year(y), month(m), day(d)}, h * 3600 + min * 60 + s);
}

std::string local_text(const TimeZone& zone, int64_t t) {
    const LocalDateTime l = zone.local(t);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s %.2d:%.2d:%.2d %s", iso_date(l.date).c_str(), l.seconds / 3600,
                  l.seconds / 60 % 60, l.seconds % 60, utc_offset_text(l.offset_seconds).c_str());
    return buf;
}

// Sets TZ for one test and puts the old value back.
class ScopedTz {
public:
    // The old TZ is saved before it is changed. tzset makes the C library read TZ again, so
    // localtime_r in the test uses the new zone.
    explicit ScopedTz(const char* value) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        if (value)
            setenv("TZ", value, 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // Puts TZ back or unsets it and calls tzset again, so later tests see the environment as it
    // was.
    ~ScopedTz() {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was unset, so the destructor unsets TZ instead of setting it to an empty
    // value.
    std::optional<std::string> old_;
};

TEST(TimeZone, LocalTimesOfWinterSummerTheChangeNightsAndNewYear) {
    const TimeZone ba = TimeZone::load("Europe/Bratislava");
    struct Case {
        const char* what;
        int64_t utc;
        const char* local;
    };
    // In spring, 00:59:59 UTC is 01:59:59 at +1, and one second later 01:00 UTC is 03:00 at +2. In
    // autumn, 01:00 UTC shows 02:00 again, now at +01:00.
    const Case cases[] = {
        {"winter", at(2009, 1, 15, 12, 0), "2009-01-15 13:00:00 +01:00"},
        {"summer", at(2009, 6, 15, 6, 0), "2009-06-15 08:00:00 +02:00"},
        {"summer evening after local midnight", at(2009, 6, 15, 22, 40), "2009-06-16 00:40:00 +02:00"},
        {"spring night, last second of winter time", at(2009, 3, 29, 0, 59, 59), "2009-03-29 01:59:59 +01:00"},
        {"spring night, first second of summer time", at(2009, 3, 29, 1, 0), "2009-03-29 03:00:00 +02:00"},
        {"autumn night, last second of summer time", at(2009, 10, 25, 0, 59, 59), "2009-10-25 02:59:59 +02:00"},
        {"autumn night, the hour again in winter time", at(2009, 10, 25, 1, 0), "2009-10-25 02:00:00 +01:00"},
        {"New Year's Eve in UTC, New Year at home", at(2009, 12, 31, 23, 30), "2010-01-01 00:30:00 +01:00"},
        {"beyond the recorded transitions: the file's rule", at(2045, 7, 1, 10, 0), "2045-07-01 12:00:00 +02:00"},
        {"the rule's spring night", at(2045, 3, 26, 1, 0), "2045-03-26 03:00:00 +02:00"},
        {"the rule's autumn night", at(2045, 10, 29, 1, 0), "2045-10-29 02:00:00 +01:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(local_text(ba, c.utc), c.local) << c.what;

    const TimeZone sydney = TimeZone::load("Australia/Sydney");  // summer time across New Year
    EXPECT_EQ(local_text(sydney, at(2009, 12, 31, 13, 30)), "2010-01-01 00:30:00 +11:00");
    EXPECT_EQ(local_text(sydney, at(2050, 1, 10, 0, 0)), "2050-01-10 11:00:00 +11:00");
    EXPECT_EQ(local_text(sydney, at(2050, 7, 10, 0, 0)), "2050-07-10 10:00:00 +10:00");
    // A half-hour offset that also crosses the date: 02:00 UTC minus 3:30 is 22:30 on the previous
    // day.
    EXPECT_EQ(local_text(TimeZone::load("America/St_Johns"), at(2009, 1, 1, 2, 0)), "2008-12-31 22:30:00 -03:30");
    EXPECT_EQ(local_text(TimeZone::utc(), at(2009, 6, 15, 22, 40)), "2009-06-15 22:40:00 +00:00");
}

// The C library reads the same database: its offsets, every six hours from
// 1970 to 2070, are ours, past the recorded transitions too.
TEST(TimeZone, AgreesWithTheCLibraryOverAHundredYears) {
    for (const char* name : {"Europe/Bratislava", "America/New_York", "Australia/Sydney", "Asia/Kolkata",
                             "America/Sao_Paulo", "Pacific/Chatham"}) {
        const TimeZone zone = TimeZone::load(name);
        const ScopedTz tz(name);
        int differences = 0;
        // The step is six hours plus 17 seconds, so the samples drift through every time of day.
        // The loop stops after five differences per zone to keep the failure output short.
        for (int64_t t = 0; t < at(2070, 1, 1, 0, 0) && differences < 5; t += 6 * 3600 + 17) {
            const std::time_t tt = static_cast<std::time_t>(t);
            std::tm tm{};
            localtime_r(&tt, &tm);
            // tm_gmtoff is the C library's offset east of UTC in seconds, the same sign that
            // offset_at uses.
            if (zone.offset_at(t) != tm.tm_gmtoff) {
                ++differences;
                ADD_FAILURE() << name << " at " << t << ": " << zone.offset_at(t) << " != " << tm.tm_gmtoff;
            }
        }
    }
}

TEST(TimeZone, TheSystemsZoneFollowsTzAndNamesThatAreNoZoneAreRefused) {
    {
        const ScopedTz tz("Europe/Prague");
        // An empty name loads the system's zone, which follows TZ. Prague in July is two hours
        // east, which is 7200 seconds.
        EXPECT_EQ(TimeZone::load("").offset_at(at(2009, 7, 1, 0, 0)), 7200);
    }
    {
        // A POSIX rule: the name -03, three hours west of UTC, so the offset is -10800.
        const ScopedTz tz("<-03>3");  // a rule alone
        EXPECT_EQ(TimeZone::load("").offset_at(at(2009, 7, 1, 0, 0)), -3 * 3600);
    }
    // Each bad name must be refused with an IoError whose message contains that name. The names
    // are a misspelling, a relative path out of the database, an absolute path, a folder and a
    // doubled slash.
    for (const char* bad : {"Europe/Bratislavaa", "../../etc/passwd", "/etc/passwd", "Europe", "Europe//Prague"}) {
        try {
            TimeZone::load(bad);
            ADD_FAILURE() << bad << " was taken";
        } catch (const IoError& e) {
            EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
        }
    }
}

TEST(TimeZone, RuleTexts) {
    // POSIX offsets count west as positive, so -1 means one hour east, 3600 seconds. Summer time
    // defaults to one hour more, 7200 seconds. The /3 puts the end transition at 03:00.
    const auto cet = parse_time_zone_rule("CET-1CEST,M3.5.0,M10.5.0/3");
    ASSERT_TRUE(cet);
    EXPECT_EQ(cet->std_offset, 3600);
    EXPECT_EQ(cet->dst_offset, 7200);
    EXPECT_EQ(cet->end.at_seconds, 3 * 3600);
    // A name in angle brackets and an hh:mm offset are accepted.
    EXPECT_TRUE(parse_time_zone_rule("<+0330>-3:30"));
    // Transition times may be negative or past 24 hours.
    EXPECT_TRUE(parse_time_zone_rule("EST5EDT,M3.2.0/-1,M11.1.0/25"));
    // The rejected texts are: an empty text, a one-letter name, a name with no offset, month 13, a
    // single transition and a one-letter summer name.
    for (const char* bad : {"", "C-1", "CET", "CET-1CEST,M13.5.0,M10.5.0", "CET-1CEST,M3.5.0", "CET-1x"})
        EXPECT_FALSE(parse_time_zone_rule(bad)) << bad;
}

}  // namespace
}  // namespace tripdesk
