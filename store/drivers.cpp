#include "store/drivers.h"

namespace tripdesk::store {

std::map<std::string, std::string> driver_names(Database& db) {
    std::map<std::string, std::string> names;
    Statement s = db.prepare("SELECT key_text, name FROM drivers");
    while (s.step()) names[s.text(0)] = s.text(1);
    return names;
}

void set_driver_name(Database& db, std::string_view key_text, std::string_view name) {
    Transaction change(db);
    if (name.empty()) {
        db.prepare("DELETE FROM drivers WHERE key_text = ?").bind(1, key_text).run();
    } else {
        db.prepare("INSERT INTO drivers (key_text, name) VALUES (?, ?) "
                   "ON CONFLICT (key_text) DO UPDATE SET name = excluded.name")
            .bind(1, key_text)
            .bind(2, name)
            .run();
    }
    change.commit();
}

}  // namespace tripdesk::store
