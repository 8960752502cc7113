/*
 * Turns a vehicle's merge and split ledger entries into TripStarts: the entry's date picks the
 * day, its new value the record number, and a later entry for the same record overwrites an
 * earlier one.
 */
#include "store/trip_regrouping.h"

#include <charconv>

#include "store/vehicle_key.h"

namespace tripdesk::store {

TripStarts trip_starts_of(const std::vector<LedgerEntry>& entries) {
    TripStarts found;
    for (const LedgerEntry& e : entries) {
        const bool merge = e.field == ledger_field::merge;
        if (!merge && e.field != ledger_field::split) continue;
        const auto day = parse_iso_date(e.date);
        size_t record = 0;
        const char* end = e.new_value.data() + e.new_value.size();
        const auto [at, error] = std::from_chars(e.new_value.data(), end, record);
        // Skipped: an unreadable date, a value with anything after the digits ("12a"), or record
        // 0.
        if (!day || error != std::errc() || at != end || record == 0) continue;
        // A split marks a start (true); a merge clears one (false).
        found[*day][record] = !merge;
    }
    return found;
}

TripStarts trip_starts(Database& db, std::string_view vehicle, const CalendarDate& from, const CalendarDate& to) {
    return trip_starts_of(vehicle_entries(db, vehicle_key(vehicle), iso_date(from), iso_date(to)));
}

}  // namespace tripdesk::store
