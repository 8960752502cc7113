/*
 * Reads and changes a vehicle's VIN, make and model, which are stored as ledger entries with no
 * date under the vehicle's key; set_vehicle_field reads the current values inside its own
 * transaction, so the old value it records is the one it replaces.
 */
#include "store/vehicle_data.h"

#include "store/vehicle_key.h"

namespace tripdesk::store {

VehicleData vehicle_data(Database& db, std::string_view vehicle) {
    VehicleData data;
    Statement s = db.prepare(
        "SELECT field, new FROM ledger WHERE vehicle = ? AND date = '' AND field IN ('vin', 'make', 'model') ORDER BY id");
    s.bind(1, vehicle_key(vehicle));
    // Rows come oldest first (ORDER BY id), so each field ends with its newest entry's value; a
    // field never set stays empty.
    while (s.step()) {
        const std::string field = s.text(0);
        (field == ledger_field::vin ? data.vin : field == ledger_field::make ? data.make : data.model) = s.text(1);
    }
    return data;
}

std::optional<EntryKind> set_vehicle_field(Database& db, std::string_view vehicle, std::string_view field,
                                           std::string_view value, const EditNote& note) {
    const std::string key = vehicle_key(vehicle);
    Transaction change(db);
    const VehicleData now = vehicle_data(db, key);
    LedgerEntry e;
    e.old_value = field == ledger_field::vin ? now.vin : field == ledger_field::make ? now.make : now.model;
    // Unchanged value: nothing is appended and the transaction is never committed.
    if (e.old_value == value) return std::nullopt;
    e.time = note.author.time;
    e.user = note.author.user;
    e.vehicle = key;
    e.field = field;
    e.new_value = value;
    e.reason = note.reason;
    e.kind = edit_kind(e.old_value, true);
    // May throw before the append, so a refused change writes no entry.
    check_reason(e.kind, note);
    LedgerWriter(db).append(e);
    change.commit();
    return e.kind;
}

}  // namespace tripdesk::store
