/*
 * Formats numbers, dates and texts for CSV cells by plain substitutions on printf output.
 */
#include "common/csv_text.h"

#include "common/c_format.h"

namespace tripdesk {

std::string csv_decimal(double value, int decimals, std::string_view decimal_separator) {
    // Only the first separator character is used, so csv_decimal(3.14159, 2, ",") turns "3.14"
    // into "3,14".
    const char decimal = decimal_separator.empty() ? '.' : decimal_separator.front();
    std::string text = c_format("%.*f", decimals, value);
    for (char& c : text)
        if (c == '.') c = decimal;
    return text;
}

std::string csv_date(int day, int month, int year, std::string_view date_separator) {
    const std::string sep(date_separator);
    // csv_date(5, 3, 2009, "-") gives "05-03-2009".
    return c_format("%.2d", day) + sep + c_format("%.2d", month) + sep + c_format("%.4d", year);
}

std::string csv_safe_text(std::string_view text) {
    std::string out;
    // The apostrophe is also prepended to negative numbers passed as text, such as "-5".
    if (!text.empty() && std::string_view("=+-@").find(text.front()) != std::string_view::npos) out = "'";
    for (const char c : text) {
        out += c;
        if (c == '"') out += '"';
    }
    return out;
}

}  // namespace tripdesk
