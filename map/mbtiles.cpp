#include "map/mbtiles.h"

#include "map/attribution.h"

namespace tripdesk::map {

namespace {

// The pack's own credit; none when the pack has no metadata table (it is
// optional: the tiles serve all the same) or names none. Markup of a credit
// that long would be no credit a map can print: the rest is not read.
std::string read_attribution(store::Database& db, store::TimeLimit& limit) {
    try {
        limit.restart();
        store::Statement q = db.prepare("SELECT substr(value, 1, 4000) FROM metadata WHERE name = 'attribution'");
        if (!q.step() || q.is_null(0)) return {};
        return credit_line(q.text(0));
    } catch (const store::SqliteError&) {
        return {};
    }
}

}  // namespace

MbTiles::MbTiles(const std::string& path) : path_(path) {
    try {
        db_.emplace(path, store::Database::Mode::read_only, 1000);
        limit_.emplace(*db_, kPackQueryLimit);
        query_.emplace(db_->prepare("SELECT tile_data FROM tiles WHERE zoom_level = ? AND tile_column = ? AND tile_row = ?"));
        attribution_ = read_attribution(*db_, *limit_);
    } catch (const store::SqliteError& e) {
        fail(e.what());
    }
}

void MbTiles::fail(const std::string& reason) {
    query_.reset();
    limit_.reset();
    db_.reset();
    note_ = Text(kPackUnreadableText, path_, reason);
}

std::string MbTiles::tile(const TileKey& key) {
    if (!query_ || key.z < 0 || key.z > 30) return {};
    const int64_t row = (int64_t{1} << key.z) - 1 - key.y;
    try {
        query_->reset();
        limit_->restart();
        query_->bind(1, key.z).bind(2, key.x).bind(3, row);
        if (!query_->step() || query_->is_null(0)) return {};
        return query_->blob(0);
    } catch (const store::SqliteError& e) {
        fail(e.what());
        return {};
    }
}

std::vector<std::string> MbTiles::tiles(const std::vector<TileKey>& keys) {
    std::vector<std::string> found;
    found.reserve(keys.size());
    for (const TileKey& k : keys) found.push_back(tile(k));
    return found;
}

}  // namespace tripdesk::map
