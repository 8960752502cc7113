#pragma once
// Calendar dates written as "YYYY-MM-DD", the form the database, the JSON
// output and the command line's options use.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tripdesk {

using CalendarDate = std::chrono::year_month_day;

std::string iso_date(const CalendarDate& date);

// The date of "YYYY-MM-DD" (exactly that form, a real calendar date), else nullopt.
std::optional<CalendarDate> parse_iso_date(std::string_view text);

}  // namespace tripdesk
