#pragma once
// What a trip was for: business, private, or the commute between home and
// work. The tracker's private flag gives the recorded category (private or
// business); the user may correct it to any of the three.
#include <optional>
#include <string_view>

namespace tripdesk::store {

enum class TripCategory { business, private_use, commute };

// "business", "private", "commute": the names the ledger and --json use.
std::string_view category_name(TripCategory category);
std::optional<TripCategory> parse_category(std::string_view name);

// The category the tracker's flag records.
inline TripCategory recorded_category(bool recorded_private) {
    return recorded_private ? TripCategory::private_use : TripCategory::business;
}

}  // namespace tripdesk::store
