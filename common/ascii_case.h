#pragma once
// Letter case of ASCII text: names on cards and in dBase tables come from
// Windows, where case does not matter; bytes beyond ASCII stay as they are.
#include <string>
#include <string_view>

namespace tripdesk {

// s with the ASCII letters a-z in upper case; other bytes unchanged.
std::string upper_ascii(std::string_view s);

// True when a and b are equal ignoring ASCII letter case.
bool equal_ignoring_case(std::string_view a, std::string_view b);

// True when text begins with prefix, ignoring ASCII letter case.
bool starts_with_ignoring_case(std::string_view text, std::string_view prefix);

}  // namespace tripdesk
