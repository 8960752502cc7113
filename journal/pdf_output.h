#pragma once
// What the journal's and the fleet's PDF files share: cairo and pango objects
// owned by unique pointers, and one PDF document written atomically.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <functional>
#include <memory>
#include <string>

namespace tripdesk::journal {

struct CairoDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    void operator()(cairo_t* c) const { cairo_destroy(c); }
    void operator()(PangoContext* p) const { g_object_unref(p); }
    void operator()(PangoLayout* p) const { g_object_unref(p); }
    void operator()(PangoFontDescription* f) const { pango_font_description_free(f); }
};
template <class T>
using CairoOwned = std::unique_ptr<T, CairoDeleter>;

// A font such as "DejaVu Sans Bold 14".
CairoOwned<PangoFontDescription> pango_font(const char* description);

// Writes a PDF of pages `width` x `height` points (the missing folders of
// `path` created): `draw` draws every page on the context in black, ending
// each with cairo_show_page. Atomic: throws IoError (also for what cairo
// could not write) and leaves an older file as it was.
void write_pdf(const std::string& path, double width, double height, const std::string& title,
               const std::function<void(cairo_t*)>& draw);

}  // namespace tripdesk::journal
