/*
 * Makes single-colour PNG images with cairo and JPEG images with libjpeg in memory, writes MBTiles
 * packs through the store database wrapper, and decodes PNG bytes to read a pixel or a size. The
 * stream callbacks append and read join cairo's PNG writer and reader to std::string buffers;
 * png_pixel and png_size share read_png, which throws on bytes that are not a PNG.
 */
#include "support/tile_pack.h"

#include <cairo.h>
#include <jpeglib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "map/mercator.h"
#include "store/database.h"

namespace tripdesk::testing {

namespace {

cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

struct PngReader {
    const std::string* bytes;
    size_t at = 0;
};

cairo_status_t read(void* closure, unsigned char* data, unsigned int length) {
    auto* r = static_cast<PngReader*>(closure);
    // cairo asks for an exact byte count; when fewer bytes remain, a read error ends the decode.
    if (r->bytes->size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, r->bytes->data() + r->at, length);
    r->at += length;
    return CAIRO_STATUS_SUCCESS;
}

cairo_surface_t* read_png(const std::string& png) {
    PngReader reader{&png};
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(read, &reader);
    // A failed decode still returns a surface, in an error state, so it is destroyed before
    // throwing.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        throw std::runtime_error("not a PNG image");
    }
    return s;
}

}  // namespace

std::string png_tile(Colour c, int size) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size, size);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    std::string png;
    cairo_surface_write_to_png_stream(s, append, &png);
    cairo_surface_destroy(s);
    return png;
}

std::string jpeg_tile(Colour c, int size) {
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long out_size = 0;
    // libjpeg allocates the output buffer itself; out and out_size hold the image only after
    // jpeg_finish_compress, and the buffer is freed once copied.
    jpeg_mem_dest(&info, &out, &out_size);
    info.image_width = static_cast<JDIMENSION>(size);
    info.image_height = static_cast<JDIMENSION>(size);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    // Every scanline is the same row, so one buffer is filled once and written height times.
    std::vector<unsigned char> row(3 * static_cast<size_t>(size));
    for (int x = 0; x < size; ++x) {
        row[3 * x] = c.r;
        row[3 * x + 1] = c.g;
        row[3 * x + 2] = c.b;
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string jpeg(reinterpret_cast<const char*>(out), out_size);
    std::free(out);
    return jpeg;
}

void make_tile_pack(const std::string& path, const std::vector<PackTile>& tiles,
                    const std::vector<std::pair<std::string, std::string>>& metadata) {
    store::Database db(path, store::Database::Mode::read_write_create, 1000);
    db.exec("CREATE TABLE metadata (name TEXT, value TEXT);"
            "CREATE TABLE tiles (zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER, tile_data BLOB);"
            "CREATE UNIQUE INDEX tile_index ON tiles (zoom_level, tile_column, tile_row);"
            "INSERT INTO metadata VALUES ('name', 'test pack'), ('format', 'png');");
    // The name and format rows come from the schema script; the caller's metadata and all tiles go
    // in one transaction.
    store::Transaction transaction(db);
    store::Statement row = db.prepare("INSERT INTO metadata VALUES (?, ?)");
    for (const auto& [name, value] : metadata) {
        row.reset();
        row.bind(1, std::string_view(name)).bind(2, std::string_view(value));
        row.run();
    }
    // The CAST stores the image bytes as a BLOB whatever type the string_view binding gives them.
    store::Statement insert = db.prepare("INSERT INTO tiles VALUES (?, ?, ?, CAST(? AS BLOB))");
    for (const PackTile& t : tiles) {
        insert.reset();
        // MBTiles counts rows from the south: zoom 2 has 4 rows, so y 0 is stored as row 3 and y 3
        // as row 0.
        insert.bind(1, t.z).bind(2, t.x).bind(3, (1 << t.z) - 1 - t.y).bind(4, std::string_view(t.image));
        insert.run();
    }
    transaction.commit();
}

void make_area_pack(const std::string& path, double south, double west, double north, double east, int max_zoom,
                    const std::string& image) {
    std::vector<PackTile> tiles;
    const map::WorldPoint nw = map::to_world(north, west), se = map::to_world(south, east);
    for (int z = 0; z <= max_zoom; ++z) {
        const double n = 1 << z;
        // A tile index is a world coordinate times 2^z, truncated; both loops are inclusive, so
        // the corner tiles are in the pack.
        for (int y = static_cast<int>(nw.y * n); y <= static_cast<int>(se.y * n); ++y)
            for (int x = static_cast<int>(nw.x * n); x <= static_cast<int>(se.x * n); ++x) tiles.push_back({z, x, y, image});
    }
    make_tile_pack(path, tiles);
}

Colour png_pixel(const std::string& png, int x, int y) {
    cairo_surface_t* s = read_png(png);
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    uint32_t v = 0;
    // Each cairo image pixel is one native-endian 32-bit word with red in bits 16 to 23, green in
    // 8 to 15 and blue in 0 to 7: 0x00FF8000 gives 255, 128, 0.
    std::memcpy(&v, data + static_cast<size_t>(y) * stride + 4 * static_cast<size_t>(x), 4);
    cairo_surface_destroy(s);
    return {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
}

std::pair<int, int> png_size(const std::string& png) {
    cairo_surface_t* s = read_png(png);
    const std::pair<int, int> size{cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
    cairo_surface_destroy(s);
    return size;
}

bool near(Colour a, Colour b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

Colour colour_of(const char* hex) {
    unsigned v = 0;
    // The first character is skipped and six hex digits read, so "#FF8000" gives red 255, green
    // 128, blue 0; no digits leave black.
    std::sscanf(hex + 1, "%6x", &v);
    return {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
}

}  // namespace tripdesk::testing
