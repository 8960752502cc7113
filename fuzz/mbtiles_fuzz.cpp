// An offline tile pack: any file opens as a pack or as none with a note, its
// tiles and credit are read, every tile found is decoded, and the credit is
// one line of valid text however the file was made.
#include "common/printable_utf8.h"
#include "fuzz/fuzz_support.h"
#include "map/attribution.h"
#include "map/mbtiles.h"
#include "map/tile_image.h"

using tripdesk::fuzz::expect;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tripdesk::map;
    const std::string path = tripdesk::fuzz::scratch_file("pack.mbtiles", tripdesk::fuzz::as_text(data, size));
    {
        MbTiles pack(path);
        const std::string credit = pack.attribution();
        expect(tripdesk::printable_utf8(credit) == credit, "the credit is valid text without control characters");
        size_t characters = 0;
        for (const char byte : credit) characters += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
        expect(characters <= kMaxCreditCharacters, "the credit fits one line");
        // Every tile of the first zoom levels, and keys no pack holds.
        std::vector<TileKey> keys = {{-1, 0, 0}, {31, 0, 0}, {3, -1, 9}};
        for (int z = 0; z <= 2; ++z)
            for (int x = 0; x < (1 << z); ++x)
                for (int y = 0; y < (1 << z); ++y) keys.push_back({z, x, y});
        const std::vector<std::string> tiles = pack.tiles(keys);
        expect(tiles.size() == keys.size(), "a tile or none for every key");
        for (const std::string& tile : tiles) decode_tile(tile);
        expect(pack.note().empty() || pack.note().starts_with("Balík dlaždíc "), "a pack that fails says so");
    }
    // Whatever SQLite left beside the file (a journal) goes with it.
    tripdesk::fuzz::empty_folder(tripdesk::fuzz::scratch_folder());
    return 0;
}
