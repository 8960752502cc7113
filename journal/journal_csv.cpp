/*
 * Writes the journal as semicolon-separated text with CRLF line ends. It starts with header
 * label/value pairs and a blank line, then the headed trip rows with a note column, another blank
 * line and the closing lines. When the journal has purchases, a purchase section with its own
 * totals follows. Text cells are quoted after csv_safe_text, while numbers, dates and times are
 * left bare. Only the two separators come from CsvOptions; the kind words and the unnamed-driver
 * template keep their CellFormat defaults.
 */
#include "journal/journal_csv.h"

#include "common/atomic_file.h"
#include "common/csv_text.h"
#include "common/file_system.h"
#include "journal/journal_cells.h"
#include "journal/journal_closing.h"
#include "journal/journal_purchases.h"
#include "journal/record_cells.h"

namespace tripdesk::journal {

namespace {

std::string quoted(const std::string& text) { return "\"" + csv_safe_text(text) + "\""; }

// One row of cells, texts quoted by the caller.
void add_row(std::string& out, const std::vector<std::string>& cells) {
    // Separators go only between cells, never after the last one, and every row ends with CRLF.
    for (size_t c = 0; c < cells.size(); ++c) {
        if (c > 0) out += ';';
        out += cells[c];
    }
    out += "\r\n";
}

}  // namespace

std::string journal_csv_text(const Journal& journal, const CsvOptions& options) {
    CellFormat format;
    format.date_separator = options.date_separator;
    format.decimal_separator = options.decimal_separator;

    std::string out;
    for (const auto& [label, value] : record_header(journal, format)) add_row(out, {quoted(label), quoted(value)});
    out += "\r\n";
    std::vector<std::string> headings;
    for (const char* h : kRecordHeadings) headings.push_back(quoted(h));
    // The note column comes after the record headings, matching the note cell that ends each trip
    // row.
    headings.push_back(quoted(kSlovakNoteColumnTitle));
    add_row(out, headings);
    for (const JournalTrip& t : journal.trips) {
        // The sequence cell is empty for a trip the ledger could not number.
        add_row(out, {t.seq ? std::to_string(*t.seq) : std::string(), date_cell(t.date, format),
                      time_cell(t.start_seconds), arrival_cell(t, format), quoted(driver_cell(t)), quoted(t.purpose),
                      quoted(t.partner), quoted(t.from), quoted(t.to), km_cell(t.km(), format),
                      odometer_cell(t.odometer_start, format), odometer_cell(t.odometer_end, format),
                      quoted(category_word(t.category())), quoted(corrections_cell(t)),
                      quoted(note_cell(t, format))});
    }
    out += "\r\n";
    for (const std::string& line : closing_lines(journal)) add_row(out, {quoted(line)});
    if (!journal.purchases.empty()) {
        out += "\r\n";
        add_row(out, {quoted("Nákupy")});
        std::vector<std::string> purchase_headings;
        for (const char* h : kPurchaseHeadings) purchase_headings.push_back(quoted(h));
        add_row(out, purchase_headings);
        for (const store::PurchaseHistory& h : journal.purchases) {
            const store::Purchase& p = h.purchase;
            // Quantity, net and VAT are written with two decimals and the chosen decimal
            // separator.
            add_row(out, {std::to_string(p.number), date_cell(p.date, format), quoted(purchase_kind_word(p.kind)),
                          csv_decimal(p.quantity, 2, format.decimal_separator), quoted(p.unit),
                          csv_decimal(p.net, 2, format.decimal_separator),
                          csv_decimal(p.vat, 2, format.decimal_separator), quoted(p.text),
                          quoted(purchase_corrections_cell(h))});
        }
        for (const std::string& line : purchase_total_lines(journal)) add_row(out, {quoted(line)});
    }
    return out;
}

void write_journal_csv(const std::string& path, const Journal& journal, const CsvOptions& options) {
    // The whole text is built before the file is written, and the parent folder is created first
    // so the write has a place to go.
    create_parent_folder(path);
    write_file_atomically(path, journal_csv_text(journal, options));
}

}  // namespace tripdesk::journal
