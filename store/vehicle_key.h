#pragma once
// The form a vehicle label is stored and compared in: trimmed and in upper
// case, so "ba-123ab " and "BA-123AB" are one vehicle, as the program
// compares labels everywhere else.
#include <string>
#include <string_view>

namespace tripdesk::store {

std::string vehicle_key(std::string_view label);

}  // namespace tripdesk::store
