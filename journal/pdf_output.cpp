/*
 * Writes one PDF through cairo's stream surface into an AtomicFile. Every byte cairo emits goes to
 * the temporary file, and the target is committed only after cairo reports success. The cairo and
 * pango objects are owned by CairoOwned, so the libraries' own free functions release them.
 */
#include "journal/pdf_output.h"

#include <cairo-pdf.h>

#include "common/atomic_file.h"
#include "common/file_system.h"
#include "common/io_error.h"

namespace tripdesk::journal {

namespace {

// cairo's stream callback: the bytes go into the temporary file; a failure
// there makes cairo's status an error, which write_pdf reports.
cairo_status_t write_to_file(void* closure, const unsigned char* data, unsigned int length) {
    // Exceptions must not pass through cairo's C callback, so an IoError is turned into a
    // write-error status.
    try {
        static_cast<AtomicFile*>(closure)->write({reinterpret_cast<const char*>(data), length});
        return CAIRO_STATUS_SUCCESS;
    } catch (const IoError&) {
        return CAIRO_STATUS_WRITE_ERROR;
    }
}

}  // namespace

CairoOwned<PangoFontDescription> pango_font(const char* description) {
    return CairoOwned<PangoFontDescription>(pango_font_description_from_string(description));
}

void write_pdf(const std::string& path, double width, double height, const std::string& title,
               const std::function<void(cairo_t*)>& draw) {
    create_parent_folder(path);
    AtomicFile out(path);
    CairoOwned<cairo_surface_t> surface(cairo_pdf_surface_create_for_stream(write_to_file, &out, width, height));
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
    CairoOwned<cairo_t> cr(cairo_create(surface.get()));
    cairo_set_source_rgb(cr.get(), 0, 0, 0);
    draw(cr.get());
    // The context is released before the surface is finished, so all drawing reaches the surface
    // first.
    cr.reset();
    // Finishing emits the remaining PDF bytes through write_to_file. Any write error from there
    // shows in the surface status, and the throw comes before commit.
    cairo_surface_finish(surface.get());
    const cairo_status_t status = cairo_surface_status(surface.get());
    if (status != CAIRO_STATUS_SUCCESS) throw IoError(path + ": " + cairo_status_to_string(status));
    // The surface is destroyed before commit, so no bytes are still to come when the file is
    // committed.
    surface.reset();
    out.commit();
}

}  // namespace tripdesk::journal
