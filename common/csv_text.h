#pragma once
// Numbers, dates and texts as the program's CSV outputs write them: the
// decimal separator is the first character of the setting CisloDel (a full
// stop when it is empty), dates are day, DatumDel, month, DatumDel and the
// four-digit year, and a text cannot start a spreadsheet formula.
#include <string>
#include <string_view>

namespace tripdesk {

// "%.*f" of the value with the separator in place of the decimal point.
std::string csv_decimal(double value, int decimals, std::string_view decimal_separator);

// "15/03/2009" with the separator "/".
std::string csv_date(int day, int month, int year, std::string_view date_separator);

// A text as the content of a quoted cell: double quotes doubled, and a
// leading apostrophe when it starts with a character a spreadsheet reads as
// a formula (= + - @).
std::string csv_safe_text(std::string_view text);

}  // namespace tripdesk
