#pragma once
// What the journal prints about a vehicle beside its label (the number
// plate): VIN, make and model. Each change is a ledger entry; the values
// are derived from the entries. Labels are compared as vehicle_key gives them.
#include <optional>
#include <string>
#include <string_view>

#include "store/database.h"
#include "store/ledger.h"

namespace tripdesk::store {

struct VehicleData {
    std::string vin;
    std::string make;
    std::string model;
    bool operator==(const VehicleData&) const = default;
};

VehicleData vehicle_data(Database& db, std::string_view vehicle);

// `field`: ledger_field::vin, make or model. Appends an entry when the value
// differs (one transaction) and returns its kind: a first value is a
// completion, a change a correction. Throws ReasonMissing as the note says.
std::optional<EntryKind> set_vehicle_field(Database& db, std::string_view vehicle, std::string_view field,
                                           std::string_view value, const EditNote& note = {});

}  // namespace tripdesk::store
