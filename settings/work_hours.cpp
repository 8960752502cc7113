/*
 * Parses working-hour text into spans, each a set of weekday bits and a range of seconds, and
 * tests local times against them. parse splits the text on ";" and splits each span at its last
 * blank into days and a time range. Those parts go to days_of and clock_of, and one malformed part
 * makes the whole text invalid. contains checks each span against the date's weekday and, for a
 * span that runs past midnight, also against the previous day.
 */
#include "settings/work_hours.h"

#include <array>
#include <cctype>

#include "common/io_error.h"
#include "common/trimmed.h"

namespace tripdesk::app {

namespace {

// The index order makes Sunday 0, which matches the c_encoding that weekday_bit uses.
constexpr std::array<std::string_view, 7> kDayNames = {"sun", "mon", "tue", "wed", "thu", "fri", "sat"};

std::optional<unsigned> weekday_of(std::string_view name) {
    if (name.size() != 3) return std::nullopt;
    std::string lower;
    // Lowercased, so "MON" and "Mon" both match.
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (unsigned i = 0; i < kDayNames.size(); ++i)
        if (kDayNames[i] == lower) return i;
    return std::nullopt;
}

// "Mon-Fri" or "Mon,Wed,Fri" (a list may hold ranges) as a set of weekday bits.
std::optional<unsigned> days_of(std::string_view text) {
    unsigned days = 0;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view item = trimmed(text.substr(0, comma));
        // Moves text past the comma; with no comma left, this item is the last one.
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        const size_t dash = item.find('-');
        const auto first = weekday_of(trimmed(item.substr(0, dash)));
        const auto last = dash == std::string_view::npos ? first : weekday_of(trimmed(item.substr(dash + 1)));
        if (!first || !last) return std::nullopt;
        // For example, "Sat-Mon" sets bits 6, 0 and 1, which is 67. The loop always ends because d
        // reaches last within 7 steps.
        for (unsigned d = *first;; d = (d + 1) % 7) {  // "Sat-Mon" wraps over Sunday
            days |= 1u << d;
            if (d == *last) break;
        }
    }
    // Empty text gives none rather than an empty set of days.
    return days ? std::optional<unsigned>(days) : std::nullopt;
}

// "HH:MM" from 00:00 to 24:00, in seconds.
std::optional<int> clock_of(std::string_view text) {
    text = trimmed(text);
    if (text.size() != 5 || text[2] != ':') return std::nullopt;
    for (size_t i : {0u, 1u, 3u, 4u})
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    const int h = (text[0] - '0') * 10 + (text[1] - '0');
    const int m = (text[3] - '0') * 10 + (text[4] - '0');
    // Hour 24 is accepted only as 24:00, which gives 86400, so a span can end at midnight.
    if (m > 59 || h > 24 || (h == 24 && m != 0)) return std::nullopt;
    return h * 3600 + m * 60;
}

unsigned weekday_bit(const CalendarDate& date) {
    return 1u << std::chrono::weekday(std::chrono::sys_days(date)).c_encoding();
}

}  // namespace

std::optional<WorkHours> WorkHours::parse(std::string_view text) {
    WorkHours hours;
    // Testing the trimmed rest lets a trailing ";" or trailing blanks end the text cleanly.
    while (!trimmed(text).empty()) {
        const size_t semicolon = text.find(';');
        const std::string_view span_text = trimmed(text.substr(0, semicolon));
        text = semicolon == std::string_view::npos ? std::string_view() : text.substr(semicolon + 1);
        // The time range is whatever follows the last blank, so it must hold no blanks. For
        // example, "07:00 - 18:00" leaves "18:00", which has no dash and fails.
        const size_t blank = span_text.find_last_of(" \t");
        if (blank == std::string_view::npos) return std::nullopt;
        const std::string_view range = span_text.substr(blank + 1);
        const size_t dash = range.find('-');
        if (dash == std::string_view::npos) return std::nullopt;
        const auto days = days_of(span_text.substr(0, blank));
        const auto from = clock_of(range.substr(0, dash));
        const auto to = clock_of(range.substr(dash + 1));
        // A span whose start and end are equal is refused.
        if (!days || !from || !to || *from == *to) return std::nullopt;
        hours.spans_.push_back({*days, *from, *to});
    }
    if (hours.spans_.empty()) return std::nullopt;
    return hours;
}

bool WorkHours::contains(const CalendarDate& date, int seconds_of_day) const {
    const unsigned today = weekday_bit(date);
    // Needed for overnight spans, whose early-morning part belongs to the previous day's span.
    const unsigned yesterday = weekday_bit(CalendarDate(std::chrono::sys_days(date) - std::chrono::days(1)));
    for (const Span& s : spans_) {
        if (s.from_s < s.to_s) {
            // The range is half-open: "07:00-18:00" covers 25200 up to, but not including, 64800.
            if ((s.days & today) && seconds_of_day >= s.from_s && seconds_of_day < s.to_s) return true;
        } else {
            if ((s.days & today) && seconds_of_day >= s.from_s) return true;
            // For example, "Mon 22:00-06:00" on a Tuesday at 03:00 (10800 s) is inside, because
            // Monday's bit is set and 10800 < 21600.
            if ((s.days & yesterday) && seconds_of_day < s.to_s) return true;
        }
    }
    return false;
}

WorkHours configured_work_hours(const std::string& setting) {
    const std::optional<WorkHours> hours = WorkHours::parse(setting);
    // The message carries the setting's text as it was given.
    if (!hours) throw IoError(Text(kBadWorkHours, setting));
    return *hours;
}

}  // namespace tripdesk::app
