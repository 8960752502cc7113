#pragma once
// Driver names, keyed by the key text of the driver's contact key (eight
// lower-case hexadecimal digits, as the day files give it), with a dated
// history: a key's first name holds since always, a rename from its date on,
// so the trips before a rename keep the name they were driven under. Each
// name is a ledger entry; the history is derived from the entries.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/iso_date.h"
#include "store/database.h"
#include "store/ledger.h"

namespace tripdesk::store {

class DriverNames {
public:
    // Every key's history, read once.
    explicit DriverNames(Database& db);
    // The key's name valid on `date`; none when the key has no name then.
    std::optional<std::string> on(std::string_view key_text, const CalendarDate& date) const;

private:
    struct Entry {
        std::string valid_from;  // "" or YYYY-MM-DD, ascending
        std::string name;
    };
    std::map<std::string, std::vector<Entry>, std::less<>> history_;
};

// The names valid today for every named key (the newest entry of each).
std::map<std::string, std::string> driver_names(Database& db);

// Names the key from `date` on (its first name: since always); a second
// name on the same date replaces the first. An empty name forgets the key's
// names, all of them. One transaction; returns the kind of the entry made
// (none: nothing changed). A first name or a rename from a new date is a
// completion, a replaced or forgotten name a correction.
std::optional<EntryKind> set_driver_name(Database& db, std::string_view key_text, std::string_view name,
                                         const CalendarDate& date, const EditNote& note = {});

}  // namespace tripdesk::store
