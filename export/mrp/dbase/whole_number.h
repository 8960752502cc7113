#pragma once
// dBase computes in doubles. Where such a number becomes a count, a position
// or a day, a value that is no number or lies outside what the integer can
// hold must not be converted: that conversion is undefined in C++.
#include <cmath>
#include <optional>

namespace tripdesk::dbase {

// The whole part of `value` (cut toward zero, as dBase cuts), or nothing
// when `value` is not finite or its whole part lies outside [lowest, highest].
inline std::optional<int> whole_number(double value, int lowest, int highest) {
    if (!std::isfinite(value)) return std::nullopt;
    const double whole = std::trunc(value);
    if (whole < lowest || whole > highest) return std::nullopt;
    return int(whole);
}

}  // namespace tripdesk::dbase
