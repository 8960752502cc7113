#pragma once
// Kilometres as the ledger keeps them: the shortest text that reads back as
// the same double ("10600", "20100.25").
#include <optional>
#include <string>
#include <string_view>

namespace tripdesk::store {

std::string km_text(double km);
// The number of such a text; none when it is none.
std::optional<double> parse_km_text(std::string_view text);

}  // namespace tripdesk::store
