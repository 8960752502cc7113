#include "support/recording_progress.h"

#include <cstdio>
#include <cstdlib>

#include "app/languages.h"

namespace tripdesk::testing {

namespace {

// The first constant of `text` (itself or among its parts) without a row.
const TextId* without_row(const Text& text) {
    if (text.id() && !app::has_table_row(Text(*text.id()))) return text.id();
    for (const Text& part : text.parts()) {
        if (const TextId* missing = without_row(part)) return missing;
    }
    return nullptr;
}

}  // namespace

void require_table_row(const Text& text) {
    if (const TextId* missing = without_row(text)) {
        std::fprintf(stderr, "text \"%s\" (%s) has no row in the windows' tables\n", missing->id, missing->slovak);
        std::abort();
    }
}

}  // namespace tripdesk::testing
