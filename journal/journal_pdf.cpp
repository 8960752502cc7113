/*
 * Prints the journal as an A4 landscape PDF through cairo and pango. write_journal_pdf flattens
 * the trips into table rows (the trip, an odometer note, one row per correction) and pages them.
 * The totals and the signature follow the last row, and the month, day and purchase summary comes
 * after them or on pages of its own. One page per day map comes last. Printer draws every part
 * onto one cairo context and caches laid-out texts, so repeated texts are shaped once.
 * journal_pdf_row_count and journal_pdf_page_count use the same row rules, so callers can predict
 * the row pages.
 */
#include "journal/journal_pdf.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "common/c_format.h"
#include "common/fill_in.h"
#include "journal/journal_cells.h"
#include "journal/journal_closing.h"
#include "journal/journal_purchases.h"
#include "journal/pdf_output.h"
#include "journal/record_cells.h"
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
// Rows start below the heading row: 28 + 42 + 22 = 92 points from the top.
constexpr double kRowsTop = kTableTop + kHeadHeight;
constexpr double kFooterTop = kPageHeight - kMargin - 10.0;
// The footer sits at 595.28 − 28 − 10 = 557.28, and rows must end 8 points above it, at 549.28.
constexpr double kRowsBottom = kFooterTop - 8.0;
constexpr double kLineHeight = 12.0;
// The totals' lines (at most five) and the signature line below the last row.
constexpr double kClosingHeight = 5 * kLineHeight + 50.0;

// The sequence number's column, then the window's columns.
constexpr double kSeqWidth = 28;
// One width per Column, in order. They add up to 757, plus 28 for the sequence column, which makes
// 785 points, within the 785.89 between the margins.
constexpr std::array<double, kColumnCount> kColumnWidths = {54, 36, 36, 100, 100, 110, 42, 52, 52, 80, 95};

bool right_aligned(int column) {
    const auto c = static_cast<Column>(column);
    return c == Column::km || c == Column::odometer_start || c == Column::odometer_end;
}

// (549.28 − 92) / 20 = 22.86, truncated to 22 rows a page. For summary lines: (549.28 − 70) / 12 =
// 39.94, so 39 lines.
int rows_per_page() { return static_cast<int>((kRowsBottom - kRowsTop) / kRowHeight); }
int lines_per_page() { return static_cast<int>((kRowsBottom - kTableTop) / kLineHeight); }

std::string escaped(const std::string& text) {
    // Pango markup needs &, < and > escaped. g_markup_escape_text returns a newly allocated
    // string, copied here and then released with g_free.
    gchar* e = g_markup_escape_text(text.data(), static_cast<gssize>(text.size()));
    std::string out(e);
    g_free(e);
    return out;
}

// A correction's line: the original value struck through, the new one, who, when and why.
std::string correction_markup(const JournalTrip& trip, const TripCorrection& c) {
    const std::string plain = correction_text(trip, c);
    // correction_text writes „old“ → „new“: strike the first quoted value.
    const size_t open = plain.find("„"), close = plain.find("“");
    // Without both quotes in that order, the text is printed whole and escaped, with no
    // strike-through and no "Oprava – " prefix.
    if (open == std::string::npos || close == std::string::npos || close < open) return escaped(plain);
    // A byte offset just past the opening quote, which takes several bytes in UTF-8.
    const size_t from = open + std::string("„").size();
    return "Oprava – " + escaped(plain.substr(0, from)) + "<s>" + escaped(plain.substr(from, close - from)) + "</s>" +
           escaped(plain.substr(close));
}

// "1–12", or "–" when no trip has a number.
std::string sequence_range(const Journal& journal) {
    std::optional<int64_t> low, high;
    for (const JournalTrip& t : journal.trips) {
        // Trips without a number are skipped: numbers 3, none and 7 give "3–7", and a single
        // numbered trip gives just its number.
        if (!t.seq) continue;
        if (!low || *t.seq < *low) low = t.seq;
        if (!high || *t.seq > *high) high = t.seq;
    }
    if (!low) return "–";
    return *low == *high ? std::to_string(*low) : std::to_string(*low) + "–" + std::to_string(*high);
}

// The pages' lines after the rows: the months, the days and the purchases.
std::vector<std::string> summary_lines(const Journal& journal) {
    std::vector<std::string> lines{"Mesiace:"};
    for (const Subtotal& s : month_subtotals(journal)) lines.push_back(subtotal_text(s));
    lines.push_back("");
    lines.push_back("Dni:");
    for (const Subtotal& s : day_subtotals(journal)) lines.push_back(subtotal_text(s));
    if (!journal.purchases.empty()) {
        lines.push_back("");
        lines.push_back("Nákupy:");
        for (const store::PurchaseHistory& h : journal.purchases) {
            lines.push_back(std::to_string(h.purchase.number) + ". " + date_cell(h.purchase.date, {}) + "  " +
                            purchase_summary(h.purchase));
            if (!h.corrections.empty()) lines.push_back("    " + purchase_corrections_cell(h));
        }
        for (const std::string& line : purchase_total_lines(journal)) lines.push_back(line);
    }
    return lines;
}

int summary_page_count(size_t lines) {
    const auto per_page = static_cast<size_t>(lines_per_page());
    // Ceiling division: 40 lines at 39 per page take 2 pages, and 0 lines take 0.
    return static_cast<int>((lines + per_page - 1) / per_page);
}

template <class T>
using Owned = CairoOwned<T>;

Owned<PangoFontDescription> font(const char* description) { return pango_font(description); }

// Draws the pages onto one cairo context.
class Printer {
public:
    explicit Printer(cairo_t* cr) : cr_(cr), context_(pango_cairo_create_context(cr)) {
        // One PDF unit is one point: fonts are sized in points.
        pango_cairo_context_set_resolution(context_.get(), 72.0);
        cairo_font_options_t* options = cairo_font_options_create();
        // Unhinted metrics keep glyph widths unrounded, so the widths pango measures for wrapping
        // match what the PDF shows.
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        pango_cairo_context_set_font_options(context_.get(), options);
        cairo_font_options_destroy(options);
    }

    // Title, vehicle and company, period; on the first page the number of
    // the period's corrections; the footer on every page.
    void page_top(const Journal& journal, int page, int pages, const char* title) {
        text(kMargin, kTitleTop, title, title_font_.get());
        // The count of the period's corrections appears on page 1 only.
        if (page == 1)
            text(kMargin + 200, kTitleTop + 4, c_format("Opravy v období: %d", period_corrections(journal)),
                 info_font_.get());
        const JournalHeader& h = journal.header;
        std::string vehicle = "Vozidlo: " + journal.vehicle;
        if (!h.vin.empty()) vehicle += "   VIN: " + h.vin;
        if (!h.make.empty() || !h.model.empty()) vehicle += "   " + h.make + (h.make.empty() ? "" : " ") + h.model;
        text(kMargin, kInfoTop, vehicle, info_font_.get());
        std::string company;
        if (!h.company.empty()) company += h.company + "   ";
        if (!h.company_id.empty()) company += "IČO: " + h.company_id + "   ";
        company += "Obdobie: " + date_cell(journal.from, {}) + " – " + date_cell(journal.to, {});
        // Same top as the vehicle line but right-aligned across the full width, so the company and
        // period sit at the right end of that line.
        text(kMargin, kInfoTop, company, info_font_.get(), kPageWidth - 2 * kMargin, true);
        text(kMargin, kFooterTop,
             "Denník jázd – " + journal.vehicle + "   obdobie " + date_cell(journal.from, {}) + " – " +
                 date_cell(journal.to, {}) + "   poradové čísla " + sequence_range(journal) + "   odtlačok " +
                 journal.head_hash.substr(0, 16),
             info_font_.get());
        text(kMargin, kFooterTop, c_format("strana %d z %d", page, pages), info_font_.get(), kPageWidth - 2 * kMargin,
             true);
        if (!journal.recovered_at.empty()) {
            // Beside the title, to the right: the entries may be incomplete.
            constexpr double kMarkWidth = 430.0;
            // The mark is right-aligned in a 430-point box that ends at the right margin, level
            // with the title.
            text(kPageWidth - kMargin - kMarkWidth, kTitleTop,
                 fill_in(kSlovakRecoveredMark, {journal.recovered_at}), info_font_.get(), kMarkWidth, true);
        }
    }

    void page_frame(const Journal& journal, int page, int pages) {
        page_top(journal, page, pages, "Denník jázd");
        // The "Č." heading is right-aligned within the sequence column, like the numbers below it.
        text(kMargin + kCellPadding, kTableTop + 2, "Č.", head_font_.get(), kSeqWidth - 2 * kCellPadding, true);
        double x = kMargin + kSeqWidth;
        for (int c = 0; c < kColumnCount; ++c) {
            const double w = kColumnWidths[static_cast<size_t>(c)];
            text(x + kCellPadding, kTableTop + 2, kSlovakColumnTitles[static_cast<size_t>(c)], head_font_.get(),
                 w - 2 * kCellPadding, right_aligned(c));
            x += w;
        }
        // A heavier rule separates the headings from the first row at 91 points.
        rule(kRowsTop - 1, 0.8);
    }

    // The summary's lines as the page's width takes them: a longer one (a
    // purchase's correction with both its values and the reason) goes on,
    // indented, over the next lines instead of running off the page.
    std::vector<std::string> fitted(const std::vector<std::string>& lines) {
        constexpr double kContinuationIndent = 12.0;
        Owned<PangoLayout> layout(pango_layout_new(context_.get()));
        pango_layout_set_font_description(layout.get(), info_font_.get());
        // The wrap width leaves room for the indent, so an indented continuation still ends inside
        // the margin.
        pango_layout_set_width(layout.get(), pango_units(kPageWidth - 2 * kMargin - kContinuationIndent));
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
        std::vector<std::string> out;
        for (const std::string& line : lines) {
            pango_layout_set_text(layout.get(), line.data(), static_cast<int>(line.size()));
            // Continuations take the source line's leading spaces plus four more: a purchase
            // correction indented by four spaces continues at eight.
            const std::string indent = line.substr(0, line.find_first_not_of(' ')) + "    ";
            bool first = true;
            for (GSList* l = pango_layout_get_lines_readonly(layout.get()); l; l = l->next, first = false) {
                const auto* part = static_cast<const PangoLayoutLine*>(l->data);
                // Pango's start_index and length are byte offsets into the UTF-8 text, so each
                // piece is one whole wrapped line.
                std::string piece = line.substr(static_cast<size_t>(part->start_index), static_cast<size_t>(part->length));
                // Leading spaces of a continuation are dropped before the indent. std::min turns
                // the npos of an all-space piece into an empty remainder.
                if (!first) piece = indent + piece.substr(std::min(piece.find_first_not_of(' '), piece.size()));
                out.push_back(std::move(piece));
            }
        }
        return out;
    }

    // Lines of the summary from `top` down.
    void lines(const std::vector<std::string>& lines, size_t first, size_t count, double top) {
        // The bound on lines.size() lets the last summary page be partly filled.
        for (size_t i = first; i < first + count && i < lines.size(); ++i, top += kLineHeight)
            text(kMargin, top, lines[i], info_font_.get());
    }

    // A day's map over the page below its title; its tiles, fetched here,
    // stay in `maps` for the next day.
    void map_page(const Journal& journal, const JournalDayMap& day, JournalMaps& maps) {
        text(kMargin, kTitleTop, "Mapa jázd – " + date_cell(day.date, {}), title_font_.get());
        text(kMargin, kInfoTop, "Vozidlo: " + journal.vehicle, info_font_.get());
        const int width = static_cast<int>(kPageWidth - 2 * kMargin);
        // The map area is 785 × 479 points, the table's space from its top to the rows' bottom.
        const int height = static_cast<int>(kRowsBottom - kTableTop);
        const map::MapView view = map::fit_view(day.tracks.bounds, width, height);
        // Without a tile source nothing is fetched, and the map draws its coordinate grid. Tiles
        // fetched for earlier days stay in maps.images.
        if (maps.tiles) maps.images.fetch(*maps.tiles, map::visible_tiles(view));
        cairo_save(cr_);
        cairo_translate(cr_, kMargin, kTableTop);
        map::draw_map(cr_, view, day.tracks, maps.images,
                      {maps.tiles ? maps.tiles->attribution() : "", maps.tiles ? maps.tiles->note() : ""});
        cairo_restore(cr_);
        // Black is set again for the footer and later pages once the map has drawn in its own
        // colors.
        cairo_set_source_rgb(cr_, 0, 0, 0);
        text(kMargin, kFooterTop, "Denník jázd – " + journal.vehicle, info_font_.get());
    }

    void row(const JournalTrip& trip, double top) {
        auto cells = row_cells(trip, {});
        auto& purpose = cells[static_cast<size_t>(Column::purpose)];
        // The partner joins the purpose cell, after " · " only when a purpose is there.
        if (!trip.partner.empty()) purpose += (purpose.empty() ? "" : " · ") + trip.partner;
        if (trip.seq) text(kMargin + kCellPadding, top + 1.5, std::to_string(*trip.seq), cell_font_.get(),
                           kSeqWidth - 2 * kCellPadding, true);
        double x = kMargin + kSeqWidth;
        for (int c = 0; c < kColumnCount; ++c) {
            const auto i = static_cast<size_t>(c);
            // Empty cells are skipped, so they create no layout and take no cache entry.
            if (!cells[i].empty()) {
                cairo_move_to(cr_, x + kCellPadding, top + 1.5);
                pango_cairo_show_layout(cr_, cell_layout(i, cells[i]));
            }
            x += kColumnWidths[i];
        }
        rule(top + kRowHeight, 0.2);
    }

    // The trip's note on the row below it, from the place columns on; `markup`: pango markup.
    void note(const std::string& text, double top, bool markup = false) {
        double x = kMargin + kSeqWidth;
        // The note starts at the x of Column::from, the sum of the sequence width and the widths
        // of the columns before it.
        for (int c = 0; c < static_cast<int>(Column::from); ++c) x += kColumnWidths[static_cast<size_t>(c)];
        if (markup) {
            Owned<PangoLayout> layout(pango_layout_new(context_.get()));
            pango_layout_set_font_description(layout.get(), note_font_.get());
            // The width reaches the right margin and ellipsizing ends the text with "…", so a long
            // correction stays on its row. Markup layouts are not cached.
            pango_layout_set_width(layout.get(), pango_units(kPageWidth - kMargin - x - kCellPadding));
            pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
            pango_layout_set_markup(layout.get(), text.data(), static_cast<int>(text.size()));
            cairo_move_to(cr_, x + kCellPadding, top + 1.5);
            pango_cairo_show_layout(cr_, layout.get());
        } else {
            text_line(x + kCellPadding, top + 1.5, text);
        }
        rule(top + kRowHeight, 0.2);
    }

    void closing(const Journal& journal, double top) {
        // The totals start 8 points below the last row.
        double y = top + 8;
        for (const std::string& line : total_lines(journal)) {
            text(kMargin, y, line, info_font_.get());
            y += kLineHeight;
        }
        // The signature line sits 40 points below the last total, with "Podpis:" 11 points above
        // it.
        const double line_y = y + 40;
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
        // At 4096 layouts, a column's cache is emptied whole rather than losing one entry. A
        // pointer returned earlier stays valid only until a later call clears the cache.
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
        // The key joins the font's address, the width and the alignment with the text. The same
        // text in another font or box gets its own layout, while titles, headings and footers
        // repeated on every page are found again.
        const std::string key = c_format("%p %g %d ", static_cast<const void*>(f), width, right) + s;
        auto it = frame_cache_.find(key);
        if (it == frame_cache_.end()) {
            // Bounded like the cell caches: emptied whole at 4096 layouts.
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
    // One row per trip, one more when an odometer reading is set before it, and one per
    // correction: the same rows write_journal_pdf builds.
    size_t rows = journal.trips.size();
    for (const JournalTrip& trip : journal.trips) {
        if (trip.odometer_set) ++rows;
        rows += trip.corrections.size();
    }
    return rows;
}

int journal_pdf_page_count(size_t rows) {
    const auto per_page = static_cast<size_t>(rows_per_page());
    // An empty journal still gets one page, for the header and the closing.
    const size_t pages = rows == 0 ? 1 : (rows + per_page - 1) / per_page;
    const size_t on_last = rows - (pages - 1) * per_page;
    // With 30 rows at 22 per page there are 2 pages, 8 rows on the last: 92 + 160 + 110 = 362 ≤
    // 549.28, so the closing fits. With exactly 22 rows, 92 + 440 + 110 = 642 > 549.28, so the
    // closing gets a page of its own.
    const bool closing_fits = kRowsTop + static_cast<double>(on_last) * kRowHeight + kClosingHeight <= kRowsBottom;
    return static_cast<int>(closing_fits ? pages : pages + 1);
}

void write_journal_pdf(const std::string& path, const Journal& journal, JournalMaps* maps) {
    write_pdf(path, kPageWidth, kPageHeight, "Denník jázd – " + journal.vehicle, [&](cairo_t* cr) {
        Printer printer(cr);
        // Each trip's row, then its note's row when it has one, then a row
        // for each of its corrections (-1: the trip, -2: the note, n: correction n).
        std::vector<std::pair<const JournalTrip*, int>> rows;
        for (const JournalTrip& trip : journal.trips) {
            rows.emplace_back(&trip, -1);
            if (trip.odometer_set) rows.emplace_back(&trip, -2);
            for (size_t c = 0; c < trip.corrections.size(); ++c) rows.emplace_back(&trip, static_cast<int>(c));
        }
        // The summary is wrapped before paging, so its count is in printed lines.
        const std::vector<std::string> summary = printer.fitted(summary_lines(journal));
        const int row_pages = journal_pdf_page_count(rows.size());
        const size_t per_page = static_cast<size_t>(rows_per_page());
        // The summary follows the closing on the last page when it fits there, else on pages of its own.
        const size_t before_last = static_cast<size_t>(row_pages - 1) * per_page;
        const double closing_top =
            kRowsTop + static_cast<double>(rows.size() > before_last ? rows.size() - before_last : 0) * kRowHeight;
        // With 8 rows on the last page, the closing ends at 362 + 110 = 472. The summary then fits
        // there only with at most 6 lines (6 × 12 = 72 ≤ 77.28).
        const bool summary_fits =
            closing_top + kClosingHeight + static_cast<double>(summary.size()) * kLineHeight <= kRowsBottom;
        const int pages = row_pages + (summary_fits ? 0 : summary_page_count(summary.size()));
        size_t next = 0;
        for (int page = 1; page <= row_pages; ++page) {
            printer.page_frame(journal, page, pages);
            double top = kRowsTop;
            // Rows fill each page in order, 22 at most. On a page added only for the closing, none
            // remain and top stays at the rows' top.
            for (size_t n = 0; n < per_page && next < rows.size(); ++n, ++next, top += kRowHeight) {
                const auto& [trip, part] = rows[next];
                if (part == -1)
                    printer.row(*trip, top);
                else if (part == -2)
                    printer.note(note_cell(*trip, {}), top);
                else
                    printer.note(correction_markup(*trip, trip->corrections[static_cast<size_t>(part)]), top, true);
            }
            if (page == row_pages) {
                printer.closing(journal, top);
                // On the last row page, `top` is just below the last row drawn, where the closing
                // and, when it fits, the summary begin.
                if (summary_fits) printer.lines(summary, 0, summary.size(), top + kClosingHeight);
            }
            cairo_show_page(cr);
        }
        const auto per_summary_page = static_cast<size_t>(lines_per_page());
        for (int page = row_pages + 1; page <= pages; ++page) {
            printer.page_top(journal, page, pages, "Denník jázd – súhrn");
            // Summary page k shows lines from (k − 1) × 39 on, from the table's top, since these
            // pages have no table.
            printer.lines(summary, static_cast<size_t>(page - row_pages - 1) * per_summary_page, per_summary_page,
                          kTableTop);
            cairo_show_page(cr);
        }
        if (maps) {
            // The lambda copies the maps pointer. Without a Progress, nothing is pumped and every
            // map is drawn.
            const auto pump = [maps] {
                if (maps->progress) maps->progress->pump();
            };
            for (const JournalDayMap& day : maps->days) {
                pump();
                printer.map_page(journal, day, *maps);
                cairo_show_page(cr);
            }
            pump();  // the last map's tiles may have been cut short by a cancel
        }
    });
}

}  // namespace tripdesk::journal
