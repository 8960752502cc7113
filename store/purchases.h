#pragma once
// What was bought to run a vehicle (fuel, electricity, service, other):
// each purchase is a ledger entry numbered per vehicle; a correction is a
// new entry of the same number with a reason. The current purchases are
// derived from the entries. Labels are compared as vehicle_key gives them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/iso_date.h"
#include "store/database.h"
#include "store/ledger.h"

namespace tripdesk::store {

enum class PurchaseKind { fuel, electricity, service, other };
std::string_view purchase_kind_name(PurchaseKind kind);  // "fuel", "electricity", "service", "other"
std::optional<PurchaseKind> parse_purchase_kind(std::string_view name);

struct Purchase {
    int64_t number = 0;  // per vehicle, from 1; 0 for one not stored yet
    CalendarDate date;
    PurchaseKind kind = PurchaseKind::fuel;
    double quantity = 0.0;
    std::string unit;  // "l", "kWh", "ks"
    double net = 0.0;  // price without tax
    double vat = 0.0;  // the tax
    std::string text;
    bool operator==(const Purchase&) const = default;
};

// The purchase as one entry's text, and back (none when it is no purchase).
std::string purchase_text(const Purchase& purchase);
std::optional<Purchase> parse_purchase_text(std::string_view text);

// Stores a new purchase under the vehicle's next number (an entry of kind
// `entry`); returns it with its number. One transaction. Throws
// PurchaseRefused (store/purchase_check.h), writing nothing, for a quantity
// or price out of its range.
Purchase add_purchase(Database& db, std::string_view vehicle, Purchase purchase, const Author& author);

// Replaces purchase `purchase.number` (a correction, which needs a reason as
// the note says); none when nothing changed. Throws std::out_of_range for a
// number the vehicle has no purchase under, PurchaseRefused as add_purchase.
std::optional<EntryKind> correct_purchase(Database& db, std::string_view vehicle, const Purchase& purchase,
                                          const EditNote& note);

// The vehicle's purchases dated from `from` to `to`, by date and number, as
// their newest entries have them, with the entries of each.
struct PurchaseHistory {
    Purchase purchase;
    std::vector<LedgerEntry> corrections;  // oldest first
};
std::vector<PurchaseHistory> purchases(Database& db, std::string_view vehicle, const CalendarDate& from,
                                       const CalendarDate& to);

}  // namespace tripdesk::store
