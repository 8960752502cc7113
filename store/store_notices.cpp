/*
 * Turns a store's condition and its recoveries into notice lines by filling the caller's text
 * templates with SQLite messages, file names and row counts. What happened is decided by the store
 * and recovery code; these functions only word it.
 */
#include "store/store_notices.h"

#include "common/fill_in.h"

namespace tripdesk::store {

std::vector<std::string> store_notices(const StoreCondition& c, const StoreNoticeTexts& texts) {
    using NotSaved = StoreCondition::NotSaved;
    std::vector<std::string> notices;
    // A damaged file that could not be moved gets the shorter text, which has no new name.
    if (c.damaged) {
        notices.push_back(c.damaged_moved_to.empty() ? fill_in(texts.damaged_kept, {c.damage})
                                                     : fill_in(texts.damaged, {c.damage, c.damaged_moved_to}));
    }
    // At most one not-saved notice follows any damage notice.
    switch (c.not_saved) {
        case NotSaved::no:
            break;
        case NotSaved::read_only:
            notices.push_back(fill_in(texts.read_only, {c.reason}));
            break;
        case NotSaved::newer_version:
            notices.push_back(fill_in(texts.newer_version, {c.reason}));
            break;
        case NotSaved::cannot_open:
            notices.push_back(fill_in(texts.cannot_open, {c.reason}));
            break;
    }
    return notices;
}

std::vector<std::string> recovery_notices(const std::vector<Recovery>& recoveries, const StoreNoticeTexts& texts) {
    // Table names from every schema version map to the caller's words, and two names can share one
    // word, as drivers and driver_names do. Tables not listed here add nothing.
    const std::pair<const char*, const std::string*> words[] = {
        {"drivers", &texts.table_drivers},          {"driver_names", &texts.table_drivers},
        {"odometer_readings", &texts.table_odometer}, {"trip_annotations", &texts.table_trips},
        {"ledger", &texts.table_trips},
        {"geocoding_cache", &texts.table_addresses},
    };
    std::vector<std::string> notices;
    for (const Recovery& r : recoveries) {
        std::string rows;
        for (const RecoveredTable& t : r.tables) {
            for (const auto& [table, word] : words) {
                if (t.table != table) continue;
                if (!rows.empty()) rows += ", ";
                // A lost count of none, which could not be read in the damaged file, shows the
                // unknown text instead of a number.
                rows += fill_in(texts.recovered_table, {*word, std::to_string(t.saved),
                                                        t.lost ? std::to_string(*t.lost) : texts.lost_unknown});
            }
        }
        // With no listed table, the rows placeholder reads 0 rather than staying empty.
        if (rows.empty()) rows = "0";
        notices.push_back(fill_in(texts.recovered, {r.happened, r.moved_to, rows}));
    }
    return notices;
}

// Empty when the content was read, so callers show nothing.
std::string unread_content_notice(const StoreCondition& c, const std::string& path, const StoreNoticeTexts& texts) {
    switch (c.content) {
        case StoreCondition::Content::read:
            return {};
        case StoreCondition::Content::in_use:
            return fill_in(texts.in_use, {path});
        case StoreCondition::Content::unreadable:
            return fill_in(texts.unreadable, {path, c.reason});
    }
    return {};
}

}  // namespace tripdesk::store
