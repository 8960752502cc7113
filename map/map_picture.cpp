/*
 * Renders a map off screen. map_png fits a view to the tracks' bounds at the picture's size,
 * fetches the visible tiles, draws with draw_map onto a cairo RGB image and collects the PNG bytes
 * in memory. write_map_png stores those bytes in a file.
 */
#include "map/map_picture.h"

#include "common/atomic_file.h"
#include "common/io_error.h"
#include "map/map_renderer.h"

namespace tripdesk::map {

namespace {

// Serves as cairo's PNG stream callback: it appends each chunk to the std::string passed as
// closure and always reports success.
cairo_status_t append_png(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string map_png(const MapTracks& tracks, const MapPicture& picture, TileSource* tiles, std::string& note) {
    const MapView view = fit_view(tracks.bounds, picture.width, picture.height);
    TileImages images;
    if (tiles) {
        images.fetch(*tiles, visible_tiles(view));
        // `note` is written only when there is a tile source. Without one, the caller's value
        // stays and is still drawn.
        note = tiles->note();
    }
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, picture.width, picture.height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        throw IoError("obrázok mapy sa nedá vytvoriť: " +
                      std::string(cairo_status_to_string(cairo_surface_status(surface.get()))));
    cairo_t* cr = cairo_create(surface.get());
    draw_map(cr, view, tracks, images, {tiles ? tiles->attribution() : std::string(), note});
    cairo_destroy(cr);
    std::string png;
    cairo_surface_write_to_png_stream(surface.get(), append_png, &png);
    return png;
}

// The whole picture is built before the write is called, so a drawing failure throws before the
// file is touched.
void write_map_png(const std::string& path, const MapTracks& tracks, const MapPicture& picture, TileSource* tiles,
                   std::string& note) {
    write_file_atomically(path, map_png(tracks, picture, tiles, note));
}

}  // namespace tripdesk::map
