/*
 * Reads and writes one vehicle's rows of the day_summaries table, keyed by the vehicle's key and
 * the file name. Reading collects the rows into a map by file name. Updating upserts each changed
 * row and deletes each gone one inside a single transaction, so a failure midway leaves the
 * earlier rows as they were.
 */
#include "store/day_summaries.h"

#include "store/vehicle_key.h"

namespace tripdesk::store {

std::map<std::string, StoredDaySummary> day_summaries(Database& db, std::string_view vehicle) {
    std::map<std::string, StoredDaySummary> stored;
    Statement s = db.prepare("SELECT file_name, size, modified, options, summary FROM day_summaries WHERE vehicle = ?");
    s.bind(1, vehicle_key(vehicle));
    while (s.step()) stored[s.text(0)] = {{s.integer(1), s.integer(2)}, s.text(3), s.blob(4)};
    return stored;
}

void update_day_summaries(Database& db, std::string_view vehicle, const DaySummaryUpdate& update) {
    // With nothing to store or remove it returns before opening a transaction, so no write lock is
    // taken.
    if (update.changed.empty() && update.gone.empty()) return;
    const std::string key = vehicle_key(vehicle);
    Transaction change(db);
    Statement put = db.prepare(
        "INSERT INTO day_summaries (vehicle, file_name, size, modified, options, summary) VALUES (?, ?, ?, ?, ?, ?) "
        "ON CONFLICT (vehicle, file_name) DO UPDATE SET size = excluded.size, modified = excluded.modified, "
        "options = excluded.options, summary = excluded.summary");
    for (const auto& [name, row] : update.changed) {
        put.bind(1, key).bind(2, name).bind(3, row.stamp.size).bind(4, row.stamp.modified_ns);
        put.bind(5, row.options).bind_blob(6, row.summary);
        put.run();
        // The statement must be reset before it can run again; the next file binds all six
        // parameters anew.
        put.reset();
    }
    Statement forget = db.prepare("DELETE FROM day_summaries WHERE vehicle = ? AND file_name = ?");
    for (const std::string& name : update.gone) {
        forget.bind(1, key).bind(2, name);
        forget.run();
        forget.reset();
    }
    change.commit();
}

}  // namespace tripdesk::store
