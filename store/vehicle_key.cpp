/*
 * Trims the label first, then upper-cases its ASCII letters.
 */
#include "store/vehicle_key.h"

#include "common/ascii_case.h"
#include "common/trimmed.h"

namespace tripdesk::store {

std::string vehicle_key(std::string_view label) { return upper_ascii(trimmed(label)); }

}  // namespace tripdesk::store
