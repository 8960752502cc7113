/*
 * Writes and reads dates as "YYYY-MM-DD" through std::chrono's year_month_day.
 */
#include "common/iso_date.h"

#include "common/c_format.h"

namespace tripdesk {

std::string iso_date(const CalendarDate& date) {
    // %.4d pads the year to four digits, so year 987 gives "0987-01-05" for January 5.
    return c_format("%.4d-%.2u-%.2u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                    static_cast<unsigned>(date.day()));
}

std::optional<CalendarDate> parse_iso_date(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    int parts[3] = {0, 0, 0};
    const size_t starts[3] = {0, 5, 8};
    const size_t lengths[3] = {4, 2, 2};
    for (int i = 0; i < 3; ++i) {
        for (size_t k = 0; k < lengths[i]; ++k) {
            const char c = text[starts[i] + k];
            // Only digits are accepted, so "+024-01-05" or "2024-0a-05" is refused before any
            // number is built.
            if (c < '0' || c > '9') return std::nullopt;
            parts[i] = parts[i] * 10 + (c - '0');
        }
    }
    const CalendarDate date{std::chrono::year(parts[0]), std::chrono::month(static_cast<unsigned>(parts[1])),
                            std::chrono::day(static_cast<unsigned>(parts[2]))};
    // ok() rejects dates that parse but do not exist, such as "2023-02-29" or month "00".
    if (!date.ok()) return std::nullopt;
    return date;
}

}  // namespace tripdesk
