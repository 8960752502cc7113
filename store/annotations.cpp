/*
 * Turns ledger entries into per-trip annotations, and appends an entry when a trip's purpose,
 * partner or category changes. annotations_of replays the entries in order through apply, so the
 * last value of each field wins. set_field reads the newest stored value of one field, compares it
 * with the new value, and appends one entry inside a transaction. The public setters differ only
 * in the field, the value text and the completion flag they pass to set_field.
 */
#include "store/annotations.h"

#include "store/vehicle_key.h"

namespace tripdesk::store {

namespace {

// The field of a trip's entries this annotation keeps; false for others.
bool apply(TripAnnotation& a, const LedgerEntry& e) {
    if (e.field == ledger_field::purpose) {
        a.purpose = e.new_value;
    } else if (e.field == ledger_field::partner) {
        a.partner = e.new_value;
    } else if (e.field == ledger_field::category) {
        const std::optional<TripCategory> c = parse_category(e.new_value);
        // commute holds only while the newest category entry parses as commute.
        a.commute = c == TripCategory::commute;
        // Reset first, so an entry that parse_category gives none for returns the trip to its
        // recorded flag.
        a.corrected_private.reset();
        // A commute sets false here, because a commute is not a private trip.
        if (c) a.corrected_private = c == TripCategory::private_use;
    } else {
        return false;
    }
    return true;
}

// The stored value of one field of a trip ("" : none; for the category: as recorded).
std::string current_value(Database& db, const std::string& vehicle, const TripPlace& trip, std::string_view field) {
    // The newest entry for this field, by highest id, matches the replay order of annotations_of.
    Statement s = db.prepare("SELECT new FROM ledger WHERE vehicle = ? AND date = ? AND record = ? AND field = ? "
                             "ORDER BY id DESC LIMIT 1");
    s.bind(1, vehicle).bind(2, iso_date(trip.first)).bind(3, trip.second).bind(4, field);
    return s.step() ? s.text(0) : std::string();
}

std::optional<LedgerEntry> set_field(Database& db, std::string_view vehicle, const TripPlace& trip,
                                   std::string_view field, std::string_view value, const EditNote& note,
                                   bool completes) {
    const std::string key = vehicle_key(vehicle);
    // Opened before the read, so the comparison and the append form one transaction. When not
    // nested, it begins IMMEDIATE and takes the write lock before reading.
    Transaction change(db);
    const std::string old = current_value(db, key, trip, field);
    // Leaving here, or through any throw below, leaves change uncommitted, so its destructor rolls
    // back.
    if (old == value) return std::nullopt;
    LedgerEntry e;
    e.time = note.author.time;
    e.user = note.author.user;
    e.vehicle = key;
    e.date = iso_date(trip.first);
    e.record = trip.second;
    e.field = field;
    e.old_value = old;
    e.new_value = value;
    e.reason = note.reason;
    // The kind depends on the old value and on completes.
    e.kind = edit_kind(old, completes);
    check_reason(e.kind, note);
    LedgerWriter(db).append(e);
    change.commit();
    return e;
}

}  // namespace

std::optional<TripCategory> TripAnnotation::category() const {
    // A commute correction takes precedence over corrected_private.
    if (commute) return TripCategory::commute;
    if (!corrected_private) return std::nullopt;
    return recorded_category(*corrected_private);
}

std::map<TripPlace, TripAnnotation> annotations_of(const std::vector<LedgerEntry>& entries) {
    std::map<TripPlace, TripAnnotation> found;
    for (const LedgerEntry& e : entries) {
        const auto day = parse_iso_date(e.date);
        // An entry whose date does not parse is skipped.
        if (!day) continue;
        const TripPlace place{*day, static_cast<int>(e.record)};
        // found[place] inserts a default annotation even when apply then refuses the entry. The
        // erase below drops such trips together with those whose notes are back to none.
        TripAnnotation a = found[place];
        if (apply(a, e)) found[place] = std::move(a);
    }
    std::erase_if(found, [](const auto& item) { return item.second == TripAnnotation{}; });
    return found;
}

std::map<TripPlace, TripAnnotation> trip_annotations(Database& db, std::string_view vehicle, const CalendarDate& from,
                                                     const CalendarDate& to) {
    // The dates bound the range as ISO date text.
    return annotations_of(vehicle_entries(db, vehicle_key(vehicle), iso_date(from), iso_date(to)));
}

std::optional<LedgerEntry> set_trip_purpose(Database& db, std::string_view vehicle, const TripPlace& trip,
                                          std::string_view purpose, const EditNote& note) {
    return set_field(db, vehicle, trip, ledger_field::purpose, purpose, note, note.completes);
}

std::optional<LedgerEntry> set_trip_partner(Database& db, std::string_view vehicle, const TripPlace& trip,
                                          std::string_view partner, const EditNote& note) {
    return set_field(db, vehicle, trip, ledger_field::partner, partner, note, note.completes);
}

std::optional<LedgerEntry> set_trip_category(Database& db, std::string_view vehicle, const TripPlace& trip,
                                           std::optional<TripCategory> category, const EditNote& note) {
    // Always false, because a category change is never a completion. A category of none is stored
    // as an empty value.
    return set_field(db, vehicle, trip, ledger_field::category, category ? category_name(*category) : "", note,
                     false);
}

std::optional<LedgerEntry> set_trip_private(Database& db, std::string_view vehicle, const TripPlace& trip,
                                          std::optional<bool> corrected_private, const EditNote& note) {
    std::optional<TripCategory> category;
    // A value of false maps to recorded_category(false); none passes through and means back to the
    // recorded category.
    if (corrected_private) category = recorded_category(*corrected_private);
    return set_trip_category(db, vehicle, trip, category, note);
}

}  // namespace tripdesk::store
