/*
 * Compares index keys either byte by byte or through a 256-entry weight table chosen by the
 * table's language driver. for_driver creates one Collation per driver id that has weights, keeps
 * it for the life of the program under a mutex, and returns the same pointer on every later call.
 * Drivers whose order is plain byte order share binary(), which reports the name "binary".
 */
#include "export/mrp/dbase/collation.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "export/mrp/dbase/collation_tables.h"

namespace tripdesk::dbase {

const Collation& Collation::binary() {
    static const Collation order("binary", nullptr);
    return order;
}

const Collation* Collation::for_driver(uint8_t id) {
    const CollationTable table = collation_table(id);
    // A driver unknown to the tables gives nullptr, not byte order; callers must handle that case.
    if (!table.name) return nullptr;
    if (!table.weights) return &binary();
    static std::mutex mutex;
    static std::map<uint8_t, std::unique_ptr<Collation>> known;
    std::lock_guard lock(mutex);
    // Entries are never removed, so the returned pointer stays valid after the lock is released.
    std::unique_ptr<Collation>& c = known[id];
    if (!c) c = std::make_unique<Collation>(table.name, table.weights);
    return c.get();
}

int Collation::compare(std::string_view a, std::string_view b) const {
    const size_t common = std::min(a.size(), b.size());
    if (!weights_) {
        // memcmp is skipped when one key is empty.
        const int r = common ? std::memcmp(a.data(), b.data(), common) : 0;
        if (r != 0) return r < 0 ? -1 : 1;
    } else {
        const Weights& w = *weights_;
        for (size_t i = 0; i < common; ++i) {
            const unsigned x = w[static_cast<unsigned char>(a[i])], y = w[static_cast<unsigned char>(b[i])];
            if (x != y) return x < y ? -1 : 1;
        }
    }
    // Equal common parts make the shorter key sort first: "AB" sorts before "ABC". The comparison
    // result converts to 0 or 1.
    return a.size() < b.size() ? -1 : a.size() > b.size();
}

std::string Collation::sort_key(std::string_view key) const {
    std::string out(key);
    if (weights_)
        for (char& c : out) c = char((*weights_)[static_cast<unsigned char>(c)]);
    return out;
}

}  // namespace tripdesk::dbase
