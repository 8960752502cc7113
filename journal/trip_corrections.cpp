/*
 * Groups a vehicle's ledger correction entries by trip, keyed by the day file's date and the
 * record number. Only the fields the journal shows are kept. Within one trip, the entries stay in
 * their input order.
 */
#include "journal/trip_corrections.h"

namespace tripdesk::journal {

TripCorrection correction_of(const store::LedgerEntry& e) {
    return {e.field, e.old_value, e.new_value, e.time, e.user, e.reason};
}

std::map<store::TripPlace, std::vector<TripCorrection>> corrections_by_trip(
    const std::vector<store::LedgerEntry>& entries) {
    std::map<store::TripPlace, std::vector<TripCorrection>> found;
    for (const store::LedgerEntry& e : entries) {
        // Completions and any other kinds of entry are skipped.
        if (e.kind != store::EntryKind::correction) continue;
        if (e.field != store::ledger_field::purpose && e.field != store::ledger_field::partner &&
            e.field != store::ledger_field::category && e.field != store::ledger_field::merge &&
            e.field != store::ledger_field::split)
            continue;
        // An entry whose date does not parse as an ISO date is dropped without notice.
        if (const auto day = parse_iso_date(e.date))
            found[{*day, static_cast<int>(e.record)}].push_back(correction_of(e));
    }
    return found;
}

}  // namespace tripdesk::journal
