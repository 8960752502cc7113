// JournalWorkHours: day ranges and lists, several spans, a span past
// midnight, and texts that are no working hours.
#include <gtest/gtest.h>

#include "settings/work_hours.h"

namespace tripdesk::app {
namespace {

using namespace std::chrono;

// Spans past midnight count their early hours on the day after the listed day, so Fri 22:00-06:00
// holds Saturday 05:59 but not Friday 05:00, and Saturday 22:30 is outside because Saturday is not
// listed; end times are exclusive, as Friday 18:00 shows.
TEST(WorkHours, ContainsTheTimesOfItsSpans) {
    struct Case {
        const char* hours;
        int d;  // June 2026: 1st is a Monday
        const char* at;
        bool inside;
    };
    const Case cases[] = {
        {"Mon-Fri 07:00-18:00", 1, "07:00", true},
        {"Mon-Fri 07:00-18:00", 1, "06:59", false},
        {"Mon-Fri 07:00-18:00", 5, "17:59", true},
        {"Mon-Fri 07:00-18:00", 5, "18:00", false},
        {"Mon-Fri 07:00-18:00", 6, "10:00", false},
        {"mon,WED 08:00-24:00", 3, "23:59", true},
        {"mon,WED 08:00-24:00", 2, "10:00", false},
        {"Mon-Fri 07:00-15:00; Sat 08:00-12:00", 6, "11:00", true},
        {"Mon-Fri 07:00-15:00; Sat 08:00-12:00", 6, "13:00", false},
        {"Sat-Mon 09:00-10:00", 7, "09:30", true},  // over Sunday
        {"Fri 22:00-06:00", 5, "23:00", true},
        {"Fri 22:00-06:00", 6, "05:59", true},
        {"Fri 22:00-06:00", 6, "22:30", false},
        {"Fri 22:00-06:00", 5, "05:00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hours) + " " + std::to_string(c.d) + " " + c.at);
        const auto hours = WorkHours::parse(c.hours);
        ASSERT_TRUE(hours);
        // The HH:MM text becomes seconds since midnight from its digit characters; for example
        // 17:59 gives (1*10+7)*3600 + (5*10+9)*60 = 64740.
        const int seconds = ((c.at[0] - '0') * 10 + (c.at[1] - '0')) * 3600 + ((c.at[3] - '0') * 10 + (c.at[4] - '0')) * 60;
        EXPECT_EQ(hours->contains(CalendarDate{year(2026), month(6), day(c.d)}, seconds), c.inside);
    }
}

TEST(WorkHours, RefusesTextsThatAreNoWorkingHours) {
    // Refused in turn: no text, days without times, times without days, an unknown day name, an
    // end past 24:00, a one-digit hour, a span of no length, minute 60, and times not joined by a
    // dash.
    for (const char* text : {"", "Mon-Fri", "07:00-18:00", "Mon-Fru 07:00-18:00", "Mon-Fri 07:00-24:30",
                             "Mon-Fri 7:00-18:00", "Mon-Fri 08:00-08:00", "Mon-Fri 07:60-18:00", "Mon-Fri 07:00 18:00"})
        EXPECT_FALSE(WorkHours::parse(text)) << text;
}

}  // namespace
}  // namespace tripdesk::app
