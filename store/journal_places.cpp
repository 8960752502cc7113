/*
 * Maps place kinds to the names the database stores and reads, adds and removes rows of
 * journal_places. Adding and removing each run in a transaction and then ask SQLite's changes()
 * how many rows the last statement touched. That count tells whether the place was stored or
 * found.
 */
#include "store/journal_places.h"

namespace tripdesk::store {

namespace {

// Indexed by PlaceKind's value, so its order must match the enum's.
constexpr const char* kKindNames[] = {"home", "work", "other"};

}  // namespace

const char* place_kind_name(PlaceKind kind) { return kKindNames[static_cast<int>(kind)]; }

std::optional<PlaceKind> parse_place_kind(std::string_view text) {
    for (int i = 0; i < 3; ++i)
        if (text == kKindNames[i]) return static_cast<PlaceKind>(i);
    return std::nullopt;
}

std::vector<JournalPlace> journal_places(Database& db) {
    std::vector<JournalPlace> places;
    Statement s = db.prepare(
        "SELECT name, lat, lon, radius_m, kind, category, partner, purpose FROM journal_places ORDER BY name, rowid");
    while (s.step()) {
        JournalPlace p;
        p.name = s.text(0);
        p.lat = s.real(1);
        p.lon = s.real(2);
        p.radius_m = s.real(3);
        // An unknown stored kind reads as other.
        p.kind = parse_place_kind(s.text(4)).value_or(PlaceKind::other);
        // A NULL category leaves the place without a default category.
        if (!s.is_null(5)) p.category = parse_category(s.text(5));
        p.partner = s.text(6);
        p.purpose = s.text(7);
        places.push_back(std::move(p));
    }
    return places;
}

bool add_journal_place(Database& db, const JournalPlace& place) {
    Transaction change(db);
    Statement insert = db.prepare(
        "INSERT INTO journal_places (name, lat, lon, radius_m, kind, category, partner, purpose) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (name) DO NOTHING");
    insert.bind(1, place.name).bind(2, place.lat).bind(3, place.lon).bind(4, place.radius_m);
    insert.bind(5, place_kind_name(place.kind));
    if (place.category) insert.bind(6, category_name(*place.category));
    else insert.bind_null(6);
    insert.bind(7, place.partner).bind(8, place.purpose);
    insert.run();
    // changes() counts the rows of the connection's last completed insert, update or delete, read
    // here inside the same transaction before anything else writes.
    Statement changed = db.prepare("SELECT changes()");
    const bool added = changed.step() && changed.integer(0) == 1;
    change.commit();
    return added;
}

bool remove_journal_place(Database& db, std::string_view name) {
    Transaction change(db);
    db.prepare("DELETE FROM journal_places WHERE name = ?").bind(1, name).run();
    Statement changed = db.prepare("SELECT changes()");
    const bool removed = changed.step() && changed.integer(0) > 0;
    change.commit();
    return removed;
}

}  // namespace tripdesk::store
