#pragma once
// Tiles and offline tile packs for the map tests: single-colour PNG and JPEG
// images, and MBTiles files written with SQLite as the format has them (rows
// counted from the south).
#include <cstdint>
#include <string>
#include <vector>

namespace tripdesk::testing {

struct Colour {
    uint8_t r = 0, g = 0, b = 0;
};

std::string png_tile(Colour c, int size = 256);
std::string jpeg_tile(Colour c, int size = 256);

struct PackTile {
    int z = 0, x = 0, y = 0;  // y counted from the north, as web maps count
    std::string image;
};

// Writes an MBTiles file holding `tiles` and its metadata table: a name, the
// format, and the `metadata` rows given (name, value).
void make_tile_pack(const std::string& path, const std::vector<PackTile>& tiles,
                    const std::vector<std::pair<std::string, std::string>>& metadata = {});

// A pack with `image` as every tile of zoom 0 to `max_zoom` that covers
// the area from (south, west) to (north, east).
void make_area_pack(const std::string& path, double south, double west, double north, double east, int max_zoom,
                    const std::string& image);

// The colour of a pixel of a PNG image; fails the test for bytes that are no PNG.
Colour png_pixel(const std::string& png, int x, int y);
// Width and height of a PNG image.
std::pair<int, int> png_size(const std::string& png);

// Whether two colours differ by at most `tolerance` in every channel.
bool near(Colour a, Colour b, int tolerance = 8);
Colour colour_of(const char* hex);

}  // namespace tripdesk::testing
