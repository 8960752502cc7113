#pragma once
// Working hours in local time, as [FRM_SETEXP] JournalWorkHours gives them:
// spans of weekdays with a time range, separated by ";", such as
// "Mon-Fri 07:00-18:00" or "Mon-Fri 07:00-18:00; Sat 08:00-12:00". Days are
// a range ("Mon-Fri") or a list ("Mon,Wed,Fri"), English three-letter names
// in any letter case. A range whose end is before its start runs past
// midnight into the next day ("Mon-Fri 22:00-06:00" is a night shift).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/iso_date.h"
#include "common/text.h"

namespace tripdesk::app {

class WorkHours {
public:
    // The hours of a setting's text; none when the text is not of that form.
    static std::optional<WorkHours> parse(std::string_view text);
    // Whether a local date and time (seconds since local midnight) is within them.
    bool contains(const CalendarDate& date, int seconds_of_day) const;

private:
    struct Span {
        unsigned days = 0;  // bit n: weekday n, Sunday = 0
        int from_s = 0;
        int to_s = 0;  // up to 24:00; before from_s: runs into the next day
    };
    std::vector<Span> spans_;
};

// Why JournalWorkHours was refused ("%s": the setting's text).
inline constexpr TextId kBadWorkHours{"err_work_hours",
                                      "Neplatný pracovný čas JournalWorkHours: \"%s\" (napríklad \"Mon-Fri 07:00-18:00\")"};

// The hours of JournalWorkHours; throws IoError (kBadWorkHours) when its
// text is not of the form above.
WorkHours configured_work_hours(const std::string& setting);

}  // namespace tripdesk::app
