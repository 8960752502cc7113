#pragma once
// Where a map's tiles come from. A source answers a batch of tiles at once
// (the tiles one picture needs), so a source that downloads can fetch them
// side by side.
#include <atomic>
#include <compare>
#include <memory>
#include <string>
#include <vector>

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
    // One line about tiles the source could not give (a damaged pack, a
    // server that fails), in Slovak; empty when all went well.
    virtual std::string note() const = 0;
    // The credit a map drawn from the source's tiles prints, one line of
    // plain text; empty when they carry none.
    virtual std::string attribution() const { return {}; }
};

// Asks `first` (the offline pack) and then `second` (the online tiles) for
// what the first has not; either may be null. `note` is said besides theirs
// (a template that cannot be used). `credit` is the tile server's credit
// from the settings.
class TileChain : public TileSource {
public:
    TileChain(std::unique_ptr<TileSource> first, std::unique_ptr<TileSource> second, std::string note = {},
              std::string credit = {});
    std::vector<std::string> tiles(const std::vector<TileKey>& keys) override;
    std::string note() const override;
    // The pack's own credit in place of the settings' one, with the
    // settings' one added once the server has given tiles too; the
    // settings' one alone without a pack or when the pack names none.
    std::string attribution() const override;
    // The notes of the chain one by one (a window translates each).
    std::vector<std::string> notes() const;
    bool empty() const { return !first_ && !second_; }

private:
    std::unique_ptr<TileSource> first_;
    std::unique_ptr<TileSource> second_;
    std::string note_;
    std::string credit_;
    // The second source has given a tile (set on the thread that fetches,
    // read where the map is drawn).
    std::atomic<bool> second_used_{false};
};

}  // namespace tripdesk::map
