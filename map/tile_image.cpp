#include "map/tile_image.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

namespace tripdesk::map {

namespace {

struct PngReader {
    std::string_view bytes;
    size_t at = 0;
};

cairo_status_t read_png(void* closure, unsigned char* data, unsigned int length) {
    auto* r = static_cast<PngReader*>(closure);
    if (r->bytes.size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, r->bytes.data() + r->at, length);
    r->at += length;
    return CAIRO_STATUS_SUCCESS;
}

// A tile is 256 or 512 pixels a side; a picture beyond this is no tile, and
// a small file can claim a huge one (a single-colour PNG of 30000 pixels a
// side packs into a few megabytes, and would take gigabytes decoded).
constexpr uint32_t kMaxTileSide = 4096;

bool fits_a_tile(uint32_t width, uint32_t height) {
    return width > 0 && height > 0 && width <= kMaxTileSide && height <= kMaxTileSide;
}

uint32_t big_endian_u32(std::string_view bytes, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

Surface decode_png(std::string_view bytes) {
    // The size, from the header chunk that follows the signature, before
    // anything is allocated for the pixels.
    if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR" ||
        !fits_a_tile(big_endian_u32(bytes, 16), big_endian_u32(bytes, 20)))
        return nullptr;
    PngReader reader{bytes};
    Surface s(cairo_image_surface_create_from_png_stream(read_png, &reader));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    return s;
}

// libjpeg reports a broken image through error_exit, which must not return:
// it jumps back to decode_jpeg.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

void jpeg_failed(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->back, 1); }
void jpeg_quiet(j_common_ptr, int) {}

// Only plain C objects live between setjmp and longjmp, so the jump skips no
// destructor; the surface is created before and freed by the caller.
bool decode_jpeg_into(std::string_view bytes, jpeg_decompress_struct& info, JpegError& error,
                      cairo_surface_t*& surface) {
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpeg_failed;
    error.manager.emit_message = jpeg_quiet;
    if (setjmp(error.back)) return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
    // Before the decoder allocates its buffers for the picture.
    if (!fits_a_tile(info.image_width, info.image_height)) return false;
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != 3 || !fits_a_tile(info.output_width, info.output_height)) return false;
    surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(info.output_width),
                                         static_cast<int>(info.output_height));
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return false;
    cairo_surface_flush(surface);
    unsigned char* pixels = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char row[3 * kMaxTileSide];
    while (info.output_scanline < info.output_height) {
        const unsigned y = info.output_scanline;
        JSAMPROW rows[1] = {row};
        if (jpeg_read_scanlines(&info, rows, 1) != 1) return false;
        auto* out = reinterpret_cast<uint32_t*>(pixels + static_cast<size_t>(y) * stride);
        for (unsigned x = 0; x < info.output_width; ++x)
            out[x] = 0xff000000u | uint32_t{row[3 * x]} << 16 | uint32_t{row[3 * x + 1]} << 8 | row[3 * x + 2];
    }
    jpeg_finish_decompress(&info);
    cairo_surface_mark_dirty(surface);
    return true;
}

Surface decode_jpeg(std::string_view bytes) {
    jpeg_decompress_struct info{};
    JpegError error;
    cairo_surface_t* surface = nullptr;
    const bool ok = decode_jpeg_into(bytes, info, error, surface);
    jpeg_destroy_decompress(&info);
    Surface s(surface);
    return ok ? std::move(s) : nullptr;
}

}  // namespace

Surface decode_tile(std::string_view bytes) {
    if (bytes.starts_with("\x89PNG\r\n\x1a\n")) return decode_png(bytes);
    if (bytes.starts_with("\xff\xd8\xff")) return decode_jpeg(bytes);
    return nullptr;
}

}  // namespace tripdesk::map
