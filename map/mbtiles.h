#pragma once
// An offline tile pack in the MBTiles format: an SQLite file whose table
// `tiles` holds each tile's image by zoom_level, tile_column and tile_row,
// the rows counted from the south (TMS order). Read only, through the
// program's SQLite layer. Its metadata table may name the credit its
// tiles ask for (the "attribution" row). A lookup that takes longer than any
// pack needs (a view that never ends) fails the pack as a damaged one.
#include <optional>
#include <string>

#include "map/tile_source.h"
#include "store/database.h"
#include "store/time_limit.h"

namespace tripdesk::map {

// A tile or the credit is found in microseconds in any pack, even on a slow
// disk; this long means the pack's query never ends.
inline constexpr std::chrono::milliseconds kPackQueryLimit{2000};

// A pack that cannot be read: its path and the reason.
inline constexpr TextId kPackUnreadableText{"note_pack", "Balík dlaždíc %s sa nedá čítať: %s"};

class MbTiles : public TileSource {
public:
    // Opens the pack. A file that is missing, no database or has no tiles
    // table does not throw: every tile is then missing and notes() says why.
    explicit MbTiles(const std::string& path);

    std::vector<std::string> tiles(const std::vector<TileKey>& keys) override;
    std::vector<Text> notes() const override { return note_ ? std::vector<Text>{*note_} : std::vector<Text>{}; }
    std::string attribution() const override { return attribution_; }

    // The image of one tile (rows counted from the north, as TileKey counts
    // them); empty when the pack has none.
    std::string tile(const TileKey& key);

private:
    void fail(const std::string& reason);

    std::string path_;
    std::optional<store::Database> db_;
    std::optional<store::TimeLimit> limit_;
    std::optional<store::Statement> query_;
    std::optional<Text> note_;
    std::string attribution_;
};

}  // namespace tripdesk::map
