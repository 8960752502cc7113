/*
 * Derives driver names from the ledger's driver_name and driver_forgotten entries, replayed in id
 * order into a per-key map from valid-from date to name. DriverNames copies that map once for date
 * look-ups. driver_names takes each key's latest-dated name. set_driver_name reads the key's
 * history inside its transaction before appending one ledger entry.
 */
#include "store/drivers.h"

namespace tripdesk::store {

namespace {

// Every key's names by the date they hold from, as the entries leave them.
std::map<std::string, std::map<std::string, std::string>, std::less<>> name_history(Database& db,
                                                                                   std::string_view only_key = {}) {
    std::map<std::string, std::map<std::string, std::string>, std::less<>> history;
    Statement s = db.prepare(
        "SELECT subject, field, date, new FROM ledger WHERE field IN ('driver_name', 'driver_forgotten') "
        "AND (?1 = '' OR subject = ?1) ORDER BY id");
    // An empty key makes ?1 = '' true and selects every key.
    s.bind(1, only_key);
    while (s.step()) {
        // A forgotten entry erases the key's whole history, so only names set after it count; a
        // later name on a date already present overwrites the earlier one.
        if (s.text(1) == ledger_field::driver_forgotten)
            history.erase(s.text(0));
        else
            history[s.text(0)][s.text(2)] = s.text(3);
    }
    return history;
}

}  // namespace

DriverNames::DriverNames(Database& db) {
    for (auto& [key, names] : name_history(db))
        for (auto& [valid_from, name] : names) history_[key].push_back({valid_from, name});
}

std::optional<std::string> DriverNames::on(std::string_view key_text, const CalendarDate& date) const {
    const auto it = history_.find(key_text);
    if (it == history_.end()) return std::nullopt;
    const std::string day = iso_date(date);
    const Entry* valid = nullptr;
    // Entries ascend by valid_from, and YYYY-MM-DD text sorts like dates, so the last entry not
    // after the day is the one in force; a first name's "" comes before every day.
    for (const Entry& e : it->second)
        if (e.valid_from <= day) valid = &e;
    if (!valid || valid->name.empty()) return std::nullopt;
    return valid->name;
}

std::map<std::string, std::string> driver_names(Database& db) {
    std::map<std::string, std::string> names;
    for (const auto& [key, history] : name_history(db))
        if (!history.empty() && !history.rbegin()->second.empty()) names[key] = history.rbegin()->second;
    return names;
}

std::optional<EntryKind> set_driver_name(Database& db, std::string_view key_text, std::string_view name,
                                         const CalendarDate& date, const EditNote& note) {
    Transaction change(db);
    const auto history = name_history(db, key_text);
    const auto names = history.find(key_text);
    const bool has_history = names != history.end() && !names->second.empty();
    LedgerEntry e;
    e.time = note.author.time;
    e.user = note.author.user;
    e.subject = key_text;
    e.reason = note.reason;
    if (name.empty()) {
        // Forgetting a key that has no names records nothing.
        if (!has_history) return std::nullopt;
        e.field = ledger_field::driver_forgotten;
        e.old_value = names->second.rbegin()->second;
        e.kind = EntryKind::correction;
    } else {
        e.field = ledger_field::driver_name;
        // A first name is stored without a date, so it holds since always; later names carry the
        // given date.
        e.date = has_history ? iso_date(date) : std::string();
        if (has_history) {
            if (const auto same_day = names->second.find(e.date); same_day != names->second.end())
                e.old_value = same_day->second;
        }
        // The same name again on the same date records nothing.
        if (e.old_value == name) return std::nullopt;
        e.new_value = name;
        // A completion when no name held that date, a correction when it replaces one.
        e.kind = edit_kind(e.old_value, true);
    }
    check_reason(e.kind, note);
    LedgerWriter(db).append(e);
    change.commit();
    return e.kind;
}

}  // namespace tripdesk::store
