/*
 * Converts between TripCategory and its stored name; parsing tries the three categories in order
 * and needs an exact match, so any other text, even "Private", gives nullopt.
 */
#include "store/trip_category.h"

namespace tripdesk::store {

std::string_view category_name(TripCategory category) {
    switch (category) {
        case TripCategory::business:
            return "business";
        case TripCategory::private_use:
            return "private";
        case TripCategory::commute:
            return "commute";
    }
    // Only a value outside the three enumerators gets here; it is named business.
    return "business";
}

std::optional<TripCategory> parse_category(std::string_view name) {
    for (const TripCategory c : {TripCategory::business, TripCategory::private_use, TripCategory::commute})
        if (category_name(c) == name) return c;
    return std::nullopt;
}

}  // namespace tripdesk::store
