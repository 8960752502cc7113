#include "journal/journal_pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "common/atomic_file.h"
#include "common/file_system.h"
#include "common/c_format.h"
#include "common/fill_in.h"
#include "common/io_error.h"
#include "journal/journal_cells.h"
#include "map/map_renderer.h"

namespace tripdesk::journal {

namespace {

// A4 landscape in points.
constexpr double kPageWidth = 841.89;
constexpr double kPageHeight = 595.28;
constexpr double kMargin = 28.0;
constexpr double kCellPadding = 2.0;

constexpr double kTitleTop = kMargin;
constexpr double kInfoTop = kMargin + 22.0;
constexpr double kTableTop = kMargin + 42.0;
constexpr double kHeadHeight = 22.0;
constexpr double kRowHeight = 20.0;
constexpr double kRowsTop = kTableTop + kHeadHeight;
constexpr double kFooterTop = kPageHeight - kMargin - 10.0;
constexpr double kRowsBottom = kFooterTop - 8.0;
// The totals and the signature line below the last row.
constexpr double kClosingHeight = 70.0;

constexpr std::array<double, kColumnCount> kColumnWidths = {54, 36, 36, 114, 114, 110, 42, 52, 52, 80, 95};

bool right_aligned(int column) {
    const auto c = static_cast<Column>(column);
    return c == Column::km || c == Column::odometer_start || c == Column::odometer_end;
}

int rows_per_page() { return static_cast<int>((kRowsBottom - kRowsTop) / kRowHeight); }

struct CairoDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    void operator()(cairo_t* c) const { cairo_destroy(c); }
    void operator()(PangoContext* p) const { g_object_unref(p); }
    void operator()(PangoLayout* p) const { g_object_unref(p); }
    void operator()(PangoFontDescription* f) const { pango_font_description_free(f); }
};
template <class T>
using Owned = std::unique_ptr<T, CairoDeleter>;

cairo_status_t write_to_file(void* closure, const unsigned char* data, unsigned int length) {
    try {
        static_cast<AtomicFile*>(closure)->write({reinterpret_cast<const char*>(data), length});
        return CAIRO_STATUS_SUCCESS;
    } catch (const IoError&) {
        return CAIRO_STATUS_WRITE_ERROR;
    }
}

Owned<PangoFontDescription> font(const char* description) {
    return Owned<PangoFontDescription>(pango_font_description_from_string(description));
}

// Draws the pages onto one cairo context.
class Printer {
public:
    explicit Printer(cairo_t* cr) : cr_(cr), context_(pango_cairo_create_context(cr)) {
        // One PDF unit is one point: fonts are sized in points.
        pango_cairo_context_set_resolution(context_.get(), 72.0);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        pango_cairo_context_set_font_options(context_.get(), options);
        cairo_font_options_destroy(options);
    }

    void page_frame(const Journal& journal, int page, int pages) {
        text(kMargin, kTitleTop, "Denník jázd", title_font_.get());
        text(kMargin, kInfoTop,
             "Vozidlo: " + journal.vehicle + "     Obdobie: " + date_cell(journal.from, {}) + " – " +
                 date_cell(journal.to, {}),
             info_font_.get());
        if (!journal.recovered_at.empty()) {
            // Beside the period, to the right: the entries may be incomplete.
            constexpr double kMarkWidth = 430.0;
            text(kPageWidth - kMargin - kMarkWidth, kTitleTop,
                 fill_in(kSlovakRecoveredMark, {journal.recovered_at}), info_font_.get(), kMarkWidth, true);
        }
        double x = kMargin;
        for (int c = 0; c < kColumnCount; ++c) {
            const double w = kColumnWidths[static_cast<size_t>(c)];
            text(x + kCellPadding, kTableTop + 2, kSlovakColumnTitles[static_cast<size_t>(c)], head_font_.get(),
                 w - 2 * kCellPadding, right_aligned(c));
            x += w;
        }
        rule(kRowsTop - 1, 0.8);
        text(kMargin, kFooterTop, "Denník jázd – " + journal.vehicle, info_font_.get());
        text(kMargin, kFooterTop, c_format("strana %d z %d", page, pages), info_font_.get(), kPageWidth - 2 * kMargin,
             true);
    }

    // A day's map over the page below its title; its tiles, fetched here,
    // stay in `maps` for the next day.
    void map_page(const Journal& journal, const JournalDayMap& day, JournalMaps& maps) {
        text(kMargin, kTitleTop, "Mapa jázd – " + date_cell(day.date, {}), title_font_.get());
        text(kMargin, kInfoTop, "Vozidlo: " + journal.vehicle, info_font_.get());
        const int width = static_cast<int>(kPageWidth - 2 * kMargin);
        const int height = static_cast<int>(kRowsBottom - kTableTop);
        const map::MapView view = map::fit_view(day.tracks.bounds, width, height);
        if (maps.tiles) maps.images.fetch(*maps.tiles, map::visible_tiles(view));
        cairo_save(cr_);
        cairo_translate(cr_, kMargin, kTableTop);
        map::draw_map(cr_, view, day.tracks, maps.images,
                      {maps.tiles ? maps.tiles->attribution() : "", maps.tiles ? maps.tiles->note() : ""});
        cairo_restore(cr_);
        cairo_set_source_rgb(cr_, 0, 0, 0);
        text(kMargin, kFooterTop, "Denník jázd – " + journal.vehicle, info_font_.get());
    }

    void row(const JournalTrip& trip, double top) {
        const auto cells = row_cells(trip, {});
        double x = kMargin;
        for (int c = 0; c < kColumnCount; ++c) {
            const auto i = static_cast<size_t>(c);
            if (!cells[i].empty()) {
                cairo_move_to(cr_, x + kCellPadding, top + 1.5);
                pango_cairo_show_layout(cr_, cell_layout(i, cells[i]));
            }
            x += kColumnWidths[i];
        }
        rule(top + kRowHeight, 0.2);
    }

    // The trip's note on the row below it, from the place columns on.
    void note(const std::string& text, double top) {
        double x = kMargin;
        for (int c = 0; c < static_cast<int>(Column::from); ++c) x += kColumnWidths[static_cast<size_t>(c)];
        text_line(x + kCellPadding, top + 1.5, text);
        rule(top + kRowHeight, 0.2);
    }

    void closing(const Journal& journal, double top) {
        text(kMargin, top + 8, totals_text(journal.totals), info_font_.get());
        const double line_y = top + 55;
        text(kMargin, line_y - 11, "Podpis:", info_font_.get());
        cairo_set_line_width(cr_, 0.5);
        cairo_move_to(cr_, kMargin + 45, line_y);
        cairo_line_to(cr_, kMargin + 295, line_y);
        cairo_stroke(cr_);
    }

private:
    static int pango_units(double points) { return static_cast<int>(points * PANGO_SCALE); }

    // A laid-out cell text. Journals repeat their texts (places, drivers,
    // dates, the kind of trip), so each column keeps the layouts it made:
    // shaping a text is what costs, drawing a finished layout is cheap.
    PangoLayout* cell_layout(size_t column, const std::string& text) {
        auto& cache = cell_cache_[column];
        if (const auto it = cache.find(text); it != cache.end()) return it->second.get();
        if (cache.size() >= kCachedCellsPerColumn) cache.clear();
        Owned<PangoLayout> layout(pango_layout_new(context_.get()));
        pango_layout_set_font_description(layout.get(), cell_font_.get());
        pango_layout_set_width(layout.get(), pango_units(kColumnWidths[column] - 2 * kCellPadding));
        pango_layout_set_height(layout.get(), -2);  // at most two lines, then "…"
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
        pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
        pango_layout_set_alignment(layout.get(), right_aligned(static_cast<int>(column)) ? PANGO_ALIGN_RIGHT
                                                                                          : PANGO_ALIGN_LEFT);
        pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
        return cache.emplace(text, std::move(layout)).first->second.get();
    }

    void text_line(double x, double y, const std::string& s) { text(x, y, s, note_font_.get()); }

    // A text outside the table; the ones every page repeats are laid out once.
    void text(double x, double y, const std::string& s, const PangoFontDescription* f, double width = -1,
              bool right = false) {
        const std::string key = c_format("%p %g %d ", static_cast<const void*>(f), width, right) + s;
        auto it = frame_cache_.find(key);
        if (it == frame_cache_.end()) {
            if (frame_cache_.size() >= kCachedCellsPerColumn) frame_cache_.clear();
            Owned<PangoLayout> layout(pango_layout_new(context_.get()));
            pango_layout_set_font_description(layout.get(), f);
            if (width > 0) {
                pango_layout_set_width(layout.get(), pango_units(width));
                pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
                if (right) pango_layout_set_alignment(layout.get(), PANGO_ALIGN_RIGHT);
            }
            pango_layout_set_text(layout.get(), s.data(), static_cast<int>(s.size()));
            it = frame_cache_.emplace(key, std::move(layout)).first;
        }
        cairo_move_to(cr_, x, y);
        pango_cairo_show_layout(cr_, it->second.get());
    }

    void rule(double y, double width) {
        cairo_set_line_width(cr_, width);
        cairo_move_to(cr_, kMargin, y);
        cairo_line_to(cr_, kPageWidth - kMargin, y);
        cairo_stroke(cr_);
    }

    cairo_t* cr_;
    Owned<PangoContext> context_;
    Owned<PangoFontDescription> title_font_ = font("DejaVu Sans Bold 14");
    Owned<PangoFontDescription> info_font_ = font("DejaVu Sans 9");
    Owned<PangoFontDescription> head_font_ = font("DejaVu Sans Bold 7");
    Owned<PangoFontDescription> cell_font_ = font("DejaVu Sans 7.5");
    Owned<PangoFontDescription> note_font_ = font("DejaVu Sans Italic 7.5");
    static constexpr size_t kCachedCellsPerColumn = 4096;
    std::array<std::unordered_map<std::string, Owned<PangoLayout>>, kColumnCount> cell_cache_;
    std::unordered_map<std::string, Owned<PangoLayout>> frame_cache_;
};

}  // namespace

int journal_pdf_rows_per_page() { return rows_per_page(); }

size_t journal_pdf_row_count(const Journal& journal) {
    size_t rows = journal.trips.size();
    for (const JournalTrip& trip : journal.trips)
        if (trip.odometer_set) ++rows;
    return rows;
}

int journal_pdf_page_count(size_t rows) {
    const auto per_page = static_cast<size_t>(rows_per_page());
    const size_t pages = rows == 0 ? 1 : (rows + per_page - 1) / per_page;
    const size_t on_last = rows - (pages - 1) * per_page;
    const bool closing_fits = kRowsTop + static_cast<double>(on_last) * kRowHeight + kClosingHeight <= kRowsBottom;
    return static_cast<int>(closing_fits ? pages : pages + 1);
}

void write_journal_pdf(const std::string& path, const Journal& journal, JournalMaps* maps) {
    create_parent_folder(path);
    AtomicFile out(path);
    Owned<cairo_surface_t> surface(cairo_pdf_surface_create_for_stream(write_to_file, &out, kPageWidth, kPageHeight));
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, ("Denník jázd – " + journal.vehicle).c_str());
    Owned<cairo_t> cr(cairo_create(surface.get()));
    cairo_set_source_rgb(cr.get(), 0, 0, 0);
    {
        Printer printer(cr.get());
        // Each trip's row, then its note's row when it has one.
        std::vector<std::pair<const JournalTrip*, bool>> rows;
        for (const JournalTrip& trip : journal.trips) {
            rows.emplace_back(&trip, false);
            if (trip.odometer_set) rows.emplace_back(&trip, true);
        }
        const int pages = journal_pdf_page_count(rows.size());
        const size_t per_page = static_cast<size_t>(rows_per_page());
        size_t next = 0;
        for (int page = 1; page <= pages; ++page) {
            printer.page_frame(journal, page, pages);
            double top = kRowsTop;
            for (size_t n = 0; n < per_page && next < rows.size(); ++n, ++next, top += kRowHeight) {
                const auto& [trip, is_note] = rows[next];
                if (is_note)
                    printer.note(note_cell(*trip, {}), top);
                else
                    printer.row(*trip, top);
            }
            if (page == pages) printer.closing(journal, top);
            cairo_show_page(cr.get());
        }
        if (maps) {
            for (const JournalDayMap& day : maps->days) {
                printer.map_page(journal, day, *maps);
                cairo_show_page(cr.get());
            }
        }
    }
    cr.reset();
    cairo_surface_finish(surface.get());
    const cairo_status_t status = cairo_surface_status(surface.get());
    if (status != CAIRO_STATUS_SUCCESS) throw IoError(path + ": " + cairo_status_to_string(status));
    surface.reset();
    out.commit();
}

}  // namespace tripdesk::journal
