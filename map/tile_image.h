#pragma once
// Tile images as cairo surfaces: PNG through cairo, JPEG through libjpeg.
#include <cairo.h>

#include <memory>
#include <string_view>

namespace tripdesk::map {

struct SurfaceFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceFree>;

// A PNG or JPEG image told apart by its signature; null for anything else
// and for an image that does not decode whole.
Surface decode_tile(std::string_view bytes);

}  // namespace tripdesk::map
