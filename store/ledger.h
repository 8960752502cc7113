#pragma once
// The journal's ledger: every trip the journal has seen and every change the
// user made, as entries that are only ever appended. SQLite triggers refuse
// to change or remove an entry, and each entry carries the SHA-256 of its
// content and of the entry before it, so a change made around the triggers
// (or a removed entry) breaks the chain where it happened. Current values
// (purposes, names, readings, ...) are derived from the entries.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "store/author.h"
#include "store/database.h"

namespace tripdesk::store {

enum class EntryKind {
    entry,       // a new fact: a trip seen for the first time, a purchase
    completion,  // an empty value filled in while that is still allowed
    correction,  // any other change; it should say why
};
std::string_view kind_name(EntryKind kind);  // "entry", "completion", "correction"

// The fields entries are about.
namespace ledger_field {
inline constexpr std::string_view trip = "trip";  // first sight: `new` holds what was recorded
inline constexpr std::string_view purpose = "purpose";
inline constexpr std::string_view partner = "partner";
inline constexpr std::string_view category = "category";  // '' : as recorded
inline constexpr std::string_view driver_name = "driver_name";  // subject: the key; date: valid from ('' always)
inline constexpr std::string_view driver_forgotten = "driver_forgotten";  // every name of the key
inline constexpr std::string_view odometer = "odometer";  // date: the reading's; km as text
inline constexpr std::string_view vin = "vin";
inline constexpr std::string_view make = "make";
inline constexpr std::string_view model = "model";
inline constexpr std::string_view purchase = "purchase";  // record: the purchase's number
// A trip (date: its day file, record: its first counted record) joined with
// the next one, or split; `new`: the record number where the joined trip
// started, or where the new trip starts (store/trip_regrouping.h).
inline constexpr std::string_view merge = "merge";
inline constexpr std::string_view split = "split";
}  // namespace ledger_field

struct LedgerEntry {
    int64_t id = 0;  // 1, 2, 3 ... in order of entry
    std::string time;
    std::string user;
    std::string vehicle;  // as vehicle_key gives it; empty for entries of no vehicle
    std::string date;     // YYYY-MM-DD or empty: see ledger_field
    int64_t record = 0;   // a trip's first counted record; a purchase's number
    std::string subject;  // a driver's key text
    std::string field;
    std::string old_value;
    std::string new_value;
    std::string reason;
    EntryKind kind = EntryKind::entry;
    // A trip's first sight: its number in the vehicle's year, and how many
    // bytes of its day file were read with their SHA-256.
    std::optional<int64_t> seq;
    std::optional<int64_t> seq_year;
    std::optional<int64_t> day_size;
    std::optional<std::string> day_hash;
    std::string prev_hash;
    std::string hash;
};

// The previous hash of the first entry.
inline const std::string kChainStart(64, '0');

// SHA-256 (hex) over the entry's content, its id and its previous hash.
std::string entry_hash(const LedgerEntry& entry);

// Appends entries inside a transaction the caller holds: numbers them after
// the current head and chains their hashes.
class LedgerWriter {
public:
    explicit LedgerWriter(Database& db);
    // Fills in id, prev_hash and hash, and stores the entry.
    void append(LedgerEntry& entry);

private:
    Database& db_;
    Statement insert_;
    int64_t head_id_ = 0;
    std::string head_hash_;
};

// Appends one entry in a transaction of its own; returns it as stored.
LedgerEntry append_entry(Database& db, LedgerEntry entry);

// Who and why of an edit. `completes`: whether filling an empty value is
// still a completion (the trip's lock has not passed); a change of a given
// value is always a correction. `reason_required`: a correction without a
// reason is refused (ReasonMissing) and nothing is written.
struct EditNote {
    std::string reason;
    Author author = Author::now();
    bool completes = true;
    bool reason_required = false;
};
EntryKind edit_kind(std::string_view old_value, bool completes);

inline constexpr const char* kSlovakReasonMissing =
    "Oprava už zadaného údaju alebo údaju po uzávierke potrebuje dôvod (--reason)";
class ReasonMissing : public std::runtime_error {
public:
    ReasonMissing() : std::runtime_error(kSlovakReasonMissing) {}
};
// Throws ReasonMissing when the note requires a reason the correction lacks.
void check_reason(EntryKind kind, const EditNote& note);

// The newest entry's id and hash; {0, kChainStart} for an empty ledger.
struct LedgerHead {
    int64_t id = 0;
    std::string hash;
};
LedgerHead ledger_head(Database& db);

// The columns every read of entries selects, in LedgerEntry's order, and
// the entry of a row selected with them.
extern const char* const kEntryColumns;
LedgerEntry entry_of(const Statement& row);

// Every entry of a vehicle (as vehicle_key gives it) dated from `from` to
// `to` (YYYY-MM-DD, inclusive), in order of entry.
std::vector<LedgerEntry> vehicle_entries(Database& db, std::string_view vehicle, std::string_view from,
                                         std::string_view to);

// The chain, checked from the first entry to the head.
struct ChainCheck {
    int64_t entries = 0;
    std::string head_hash;  // kChainStart when there is none
    // The first entry that does not match: its id (or, for a missing entry,
    // the id that should have come) and what is wrong.
    std::optional<int64_t> broken_at;
    enum class Fault { none, content, link, missing } fault = Fault::none;
};
ChainCheck check_chain(Database& db);

}  // namespace tripdesk::store
