/*
 * Formats and parses kilometre values with to_chars and from_chars, which ignore the locale;
 * to_chars without a format gives the shortest text that reads back exactly.
 */
#include "store/km_text.h"

#include <charconv>
#include <cmath>

namespace tripdesk::store {

std::string km_text(double km) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, km).ptr;
    return std::string(text, end);
}

std::optional<double> parse_km_text(std::string_view text) {
    double km = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), km);
    // Trailing text, an empty string, inf or nan gives none.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(km)) return std::nullopt;
    return km;
}

}  // namespace tripdesk::store
