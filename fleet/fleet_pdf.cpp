/*
 * Draws the fleet report as an A4 landscape PDF: write_fleet_pdf builds the report's tables and
 * passes each one to a Pages object, which draws on the cairo context that journal::write_pdf
 * supplies. Pages tracks the vertical position y_ and the page number. table() starts a new page
 * when a table's title would land without room for rows, and repeats the headings on each page a
 * table runs onto. finish() must follow the last table to draw that page's footer, and the caller
 * then shows that page.
 */
#include <numeric>

#include "common/c_format.h"
#include "fleet/fleet_files.h"
#include "fleet/fleet_tables.h"
#include "journal/pdf_output.h"

namespace tripdesk::fleet {

namespace {

// A4 landscape in points.
constexpr double kPageWidth = 841.89;
constexpr double kPageHeight = 595.28;
constexpr double kMargin = 28.0;
constexpr double kPadding = 2.0;
constexpr double kRowHeight = 13.0;
constexpr double kTitleHeight = 26.0;
constexpr double kSectionHeight = 20.0;
// The footer line sits 10 pt above the bottom margin, and rows stop 8 pt higher still (kBottom =
// 557.28 − 8 = 549.28), so no row overlaps the footer.
constexpr double kFooterTop = kPageHeight - kMargin - 10.0;
constexpr double kBottom = kFooterTop - 8.0;

template <class T>
using Owned = journal::CairoOwned<T>;

// Lays the tables out page by page: a table's headings repeat on each page it runs onto.
class Pages {
public:
    Pages(cairo_t* cr, std::string title) : cr_(cr), title_(std::move(title)) {}

    void table(const FleetTable& t) {
        // Relative widths are scaled to fill the printable width. For the vehicles' table they sum
        // to 133, so its first column gets 12 / 133 × 785.89 ≈ 70.9 pt.
        const double total = std::accumulate(t.widths.begin(), t.widths.end(), 0.0);
        widths_.clear();
        for (double w : t.widths) widths_.push_back(w / total * (kPageWidth - 2 * kMargin));
        // The title must be followed by room for the headings and two more rows, or it moves to a
        // new page. Because y_ starts at kBottom, the first table always opens page one here.
        if (y_ + kSectionHeight + 3 * kRowHeight > kBottom) new_page();
        text(kMargin, y_ + 4, t.title->slovak, section_font_.get());
        y_ += kSectionHeight;
        headings(t);
        // An empty table still shows its headings plus one row reading "žiadne", so the section is
        // never bare.
        if (t.rows.empty()) {
            text(kMargin + kPadding, y_ + 1, "žiadne", cell_font_.get());
            y_ += kRowHeight;
        }
        for (const auto& row : t.rows) {
            // A row that would cross kBottom starts a new page, and that page gets this table's
            // headings again before the row.
            if (y_ + kRowHeight > kBottom) {
                new_page();
                headings(t);
            }
            double x = kMargin;
            // Cells past the last column are dropped, and a short row leaves its later columns
            // blank.
            for (size_t c = 0; c < row.size() && c < widths_.size(); ++c) {
                // Each cell is clipped to its column minus padding and ends with an ellipsis when
                // too long; cells that carry a number are right-aligned.
                text(x + kPadding, y_ + 1, row[c].text.slovak(), cell_font_.get(), widths_[c] - 2 * kPadding,
                     row[c].number.has_value());
                x += widths_[c];
            }
            y_ += kRowHeight;
            // A thin 0.2 pt rule goes under each row, against the 0.8 pt rule under the headings.
            rule(y_, 0.2);
        }
        // One empty row height parts this table from the next.
        y_ += kRowHeight;
    }

    void finish() {
        // When no page was started, nothing is drawn.
        if (page_ > 0) footer();
    }

private:
    // The previous page gets its footer and is shown only when one exists, so the document never
    // begins with an empty page.
    void new_page() {
        if (page_ > 0) {
            footer();
            cairo_show_page(cr_);
        }
        ++page_;
        text(kMargin, kMargin, title_, title_font_.get());
        y_ = kMargin + kTitleHeight;
    }

    void footer() { text(kMargin, kFooterTop, c_format("%s – strana %d", title_.c_str(), page_), cell_font_.get()); }

    void headings(const FleetTable& t) {
        double x = kMargin;
        for (size_t c = 0; c < t.headings.size(); ++c) {
            // Each heading takes its column's width from widths_, which table() fills just before
            // calling this.
            text(x + kPadding, y_ + 1, t.headings[c]->slovak, head_font_.get(), widths_[c] - 2 * kPadding, false);
            x += widths_[c];
        }
        y_ += kRowHeight;
        rule(y_, 0.8);
    }

    // A width of zero or less leaves the line unbounded, with no ellipsis and no right alignment.
    // (x, y) is the layout's top-left corner.
    void text(double x, double y, const std::string& s, const PangoFontDescription* f, double width = -1,
              bool right = false) {
        Owned<PangoLayout> layout(pango_cairo_create_layout(cr_));
        pango_layout_set_font_description(layout.get(), f);
        if (width > 0) {
            // Pango widths are in Pango units, so points are multiplied by PANGO_SCALE.
            pango_layout_set_width(layout.get(), static_cast<int>(width * PANGO_SCALE));
            pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
            if (right) pango_layout_set_alignment(layout.get(), PANGO_ALIGN_RIGHT);
        }
        pango_layout_set_text(layout.get(), s.data(), static_cast<int>(s.size()));
        cairo_move_to(cr_, x, y);
        pango_cairo_show_layout(cr_, layout.get());
    }

    void rule(double y, double width) {
        cairo_set_line_width(cr_, width);
        cairo_move_to(cr_, kMargin, y);
        cairo_line_to(cr_, kPageWidth - kMargin, y);
        cairo_stroke(cr_);
    }

    static Owned<PangoFontDescription> font(const char* description) { return journal::pango_font(description); }

    cairo_t* cr_;
    std::string title_;
    int page_ = 0;
    double y_ = kBottom;  // a new page comes first
    std::vector<double> widths_;
    Owned<PangoFontDescription> title_font_ = font("DejaVu Sans Bold 14");
    Owned<PangoFontDescription> section_font_ = font("DejaVu Sans Bold 10");
    Owned<PangoFontDescription> head_font_ = font("DejaVu Sans Bold 7");
    Owned<PangoFontDescription> cell_font_ = font("DejaVu Sans 7");
};

}  // namespace

void write_fleet_pdf(const std::string& path, const FleetReport& report) {
    const std::string title = fleet_title(report).slovak();
    // new_page only shows earlier pages, so the show_page after finish() emits the last one.
    // fleet_tables always yields three tables, so at least one page exists.
    journal::write_pdf(path, kPageWidth, kPageHeight, title, [&](cairo_t* cr) {
        Pages pages(cr, title);
        for (const FleetTable& t : fleet_tables(report)) pages.table(t);
        pages.finish();
        cairo_show_page(cr);
    });
}

}  // namespace tripdesk::fleet
