#pragma once
// The user's own places for the journal: a name, a position with a radius,
// a kind (home, work or another place) and what a trip ending there usually
// is (category, business partner, purpose). They name trip ends before the
// catalogue and the address service, and suggest how trips are classified.
// Names are unique whatever their case.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/database.h"
#include "store/trip_category.h"

namespace tripdesk::store {

enum class PlaceKind { home, work, other };

struct JournalPlace {
    std::string name;
    double lat = 0.0;
    double lon = 0.0;
    double radius_m = 300.0;
    PlaceKind kind = PlaceKind::other;
    std::optional<TripCategory> category;  // the defaults of a trip ending here
    std::string partner;
    std::string purpose;
    bool operator==(const JournalPlace&) const = default;

    bool has_defaults() const { return category || !partner.empty() || !purpose.empty(); }
};

// "home", "work", "other": as the database and the command line write them.
const char* place_kind_name(PlaceKind kind);
std::optional<PlaceKind> parse_place_kind(std::string_view text);

// Every place, by name.
std::vector<JournalPlace> journal_places(Database& db);

// Adds a place; false (and nothing stored) when a place of that name exists.
// One transaction.
bool add_journal_place(Database& db, const JournalPlace& place);

// Removes the place of that name (any case); false when there is none.
bool remove_journal_place(Database& db, std::string_view name);

}  // namespace tripdesk::store
