/*
 * Opens the data folder's database for the commands that read journal entries, and prints on
 * stderr its condition, the recoveries not yet acknowledged and the reason entries could not be
 * read.
 */
#include "cli/cli_store.h"

#include <chrono>
#include <cstdio>

#include "store/recovery.h"
#include "store/store_notices.h"
#include "common/paths.h"

namespace tripdesk::cli {

namespace {

void print_notices(const std::vector<std::string>& notices) {
    for (const std::string& n : notices) std::fprintf(stderr, "%s\n", n.c_str());
}

}  // namespace

store::Store open_store(const CommandSettings& settings) {
    store::Store store = store::Store::open(settings.data_folder, std::chrono::system_clock::now());
    print_notices(store::store_notices(store.condition()));
    // Recoveries are read from the database itself, so they are looked up only when its content
    // was read.
    if (store.content_read()) print_notices(store::recovery_notices(store::unacknowledged_recoveries(store.db())));
    return store;
}

std::string database_path(const CommandSettings& settings) {
    return with_trailing_slash(settings.data_folder) + store::kDatabaseFileName;
}

bool content_unknown(const store::Store& store, const CommandSettings& settings) {
    const std::string why = store::unread_content_notice(store.condition(), database_path(settings));
    // An empty notice means the stored entries are known and the command may go on.
    if (why.empty()) return false;
    std::fprintf(stderr, "%s\n", why.c_str());
    return true;
}

void print_unread_reason(const store::SqliteError& error, const CommandSettings& settings) {
    store::StoreCondition c;
    // A busy error maps to in_use and any other to unreadable, so the notice matches the one a
    // condition at opening would give.
    c.content = error.busy() ? store::StoreCondition::Content::in_use : store::StoreCondition::Content::unreadable;
    c.reason = error.what();
    std::fprintf(stderr, "%s\n", store::unread_content_notice(c, database_path(settings)).c_str());
}

}  // namespace tripdesk::cli
