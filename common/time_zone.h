#pragma once
// Local time in a real time zone, read from the system's time-zone database
// (the TZif files under /usr/share/zoneinfo, or $TZDIR): the zone's recorded
// transitions, and beyond the last one the rule the file itself carries.
// A zone is loaded once; converting an instant is a search in memory, so a
// journal of a year never asks the C library's local time per record.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/iso_date.h"

namespace tripdesk {

// A moment as a clock on the wall of the zone shows it.
struct LocalDateTime {
    CalendarDate date;
    int seconds = 0;         // since local midnight
    int offset_seconds = 0;  // local time minus UTC
};

class TimeZone {
public:
    // The zone of an IANA name such as "Europe/Bratislava"; an empty name is
    // the system's zone ($TZ, else /etc/localtime, else UTC). Throws IoError
    // naming the zone when the database has no such zone.
    static TimeZone load(const std::string& name);
    static TimeZone utc();

    // The name it was loaded by ("" for the system's zone).
    const std::string& name() const { return name_; }

    // Local time minus UTC, in seconds, at the instant (seconds since 1970 UTC).
    int offset_at(int64_t utc_seconds) const;
    LocalDateTime local(int64_t utc_seconds) const;

    // The rule for instants after the last recorded transition ("CET-1CEST,M3.5.0,M10.5.0/3").
    struct Rule {
        int std_offset = 0;  // seconds east of UTC
        std::optional<int> dst_offset;
        struct Change {
            enum class Kind { julian_no_leap, zero_based, month_week_day } kind = Kind::month_week_day;
            int day = 0, week = 0, month = 0;  // Jn / n / Mm.w.d
            int at_seconds = 7200;             // local time of the change
        } start, end;
    };

private:
    std::string name_;
    std::vector<int64_t> transitions_;  // instants, ascending
    std::vector<int> offset_after_;     // the offset from each transition on
    int offset_before_ = 0;             // before the first transition
    std::optional<Rule> rule_;          // after the last transition
};

// Parses a POSIX TZ rule text; nullopt when it is not one.
std::optional<TimeZone::Rule> parse_time_zone_rule(const std::string& text);

// "+02:00", "-03:30", "+00:00".
std::string utc_offset_text(int offset_seconds);

// Seconds since 1970 UTC of a date and time of day given in UTC.
int64_t utc_seconds(const CalendarDate& date, int seconds_of_day);

}  // namespace tripdesk
