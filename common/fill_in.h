#pragma once
// Texts with numbered places for values ("%1", "%2", ...), as the
// translation tables give them: each language orders the values its own way.
#include <string>
#include <string_view>
#include <vector>

namespace tripdesk {

// `text` with %1, %2, ... replaced by the values in order; a number without
// a value and any other "%" stay as they are.
std::string fill_in(std::string_view text, const std::vector<std::string>& values);

}  // namespace tripdesk
