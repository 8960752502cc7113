#include "store/drivers.h"

namespace tripdesk::store {

DriverNames::DriverNames(Database& db) {
    Statement s = db.prepare("SELECT key_text, valid_from, name FROM driver_names ORDER BY key_text, valid_from");
    while (s.step()) history_[s.text(0)].push_back({s.text(1), s.text(2)});
}

std::optional<std::string> DriverNames::on(std::string_view key_text, const CalendarDate& date) const {
    const auto it = history_.find(key_text);
    if (it == history_.end()) return std::nullopt;
    const std::string day = iso_date(date);
    const Entry* valid = nullptr;
    for (const Entry& e : it->second)
        if (e.valid_from <= day) valid = &e;
    if (!valid || valid->name.empty()) return std::nullopt;
    return valid->name;
}

std::map<std::string, std::string> driver_names(Database& db) {
    std::map<std::string, std::string> names;
    Statement s = db.prepare(
        "SELECT key_text, name FROM driver_names d WHERE valid_from = "
        "(SELECT max(valid_from) FROM driver_names WHERE key_text = d.key_text) AND name <> ''");
    while (s.step()) names[s.text(0)] = s.text(1);
    return names;
}

void set_driver_name(Database& db, std::string_view key_text, std::string_view name, const CalendarDate& date) {
    Transaction change(db);
    if (name.empty()) {
        db.prepare("DELETE FROM driver_names WHERE key_text = ?").bind(1, key_text).run();
    } else {
        Statement first = db.prepare("SELECT count(*) FROM driver_names WHERE key_text = ?");
        first.bind(1, key_text);
        first.step();
        const bool has_history = first.integer(0) > 0;
        first.reset();
        db.prepare("INSERT INTO driver_names (key_text, valid_from, name) VALUES (?, ?, ?) "
                   "ON CONFLICT (key_text, valid_from) DO UPDATE SET name = excluded.name")
            .bind(1, key_text)
            .bind(2, has_history ? iso_date(date) : std::string())
            .bind(3, name)
            .run();
    }
    change.commit();
}

}  // namespace tripdesk::store
