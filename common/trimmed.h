#pragma once
// Text without the blanks, tabs and line breaks around it, as settings and
// header values are compared.
#include <string_view>

namespace tripdesk {

std::string_view trimmed(std::string_view text);

}  // namespace tripdesk
