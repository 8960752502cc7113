#pragma once
// Driver names, keyed by the key text of the driver's contact key
// (eight lower-case hexadecimal digits, as the day files give it).
#include <map>
#include <string>
#include <string_view>

#include "store/database.h"

namespace tripdesk::store {

std::map<std::string, std::string> driver_names(Database& db);

// Names the key; an empty name forgets it. One transaction.
void set_driver_name(Database& db, std::string_view key_text, std::string_view name);

}  // namespace tripdesk::store
