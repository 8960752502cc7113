#pragma once
// Where a map's tiles come from. A source answers a batch of tiles at once
// (the tiles one picture needs), so a source that downloads can fetch them
// side by side.
#include <atomic>
#include <compare>
#include <memory>
#include <string>
#include <vector>

#include "common/text.h"

namespace tripdesk::map {

struct TileKey {
    int z = 0;
    int x = 0;
    int y = 0;  // counted from the north, as web maps count
    auto operator<=>(const TileKey&) const = default;
};

class TileSource {
public:
    virtual ~TileSource() = default;
    // The encoded image of each key, in order; empty where the source has none.
    virtual std::vector<std::string> tiles(const std::vector<TileKey>& keys) = 0;
    // What the source says about tiles it could not give (a damaged pack, a
    // server that fails); none when all went well.
    virtual std::vector<Text> notes() const = 0;
    // The notes in Slovak on one line, as the command line and files show
    // them; empty when all went well.
    std::string note() const;
    // The credit a map drawn from the source's tiles prints, one line of
    // plain text; empty when they carry none.
    virtual std::string attribution() const { return {}; }
};

// Asks `first` (the offline pack) and then `second` (the online tiles) for
// what the first has not; either may be null. `notes` are said before theirs
// (a template that cannot be used). `credit` is the tile server's credit
// from the settings.
class TileChain : public TileSource {
public:
    TileChain(std::unique_ptr<TileSource> first, std::unique_ptr<TileSource> second, std::vector<Text> notes = {},
              std::string credit = {});
    std::vector<std::string> tiles(const std::vector<TileKey>& keys) override;
    std::vector<Text> notes() const override;
    // The pack's own credit in place of the settings' one, with the
    // settings' one added once the server has given tiles too; the
    // settings' one alone without a pack or when the pack names none.
    std::string attribution() const override;
    bool empty() const { return !first_ && !second_; }

private:
    std::unique_ptr<TileSource> first_;
    std::unique_ptr<TileSource> second_;
    std::vector<Text> notes_;
    std::string credit_;
    // The second source has given a tile (set on the thread that fetches,
    // read where the map is drawn).
    std::atomic<bool> second_used_{false};
};

}  // namespace tripdesk::map
