#pragma once
// The journal printed as a PDF file (cairo with pango): A4 landscape, on
// every page a header with the vehicle, its data and the company's, and the
// period (and, while a recovery of the database is not acknowledged, a mark
// that entries may miss); the rows with their sequence numbers in the
// window's columns (the partner after the purpose); a footer with the period,
// the range of sequence numbers, the ledger's head hash (its first 16 hex
// digits) and "strana N z M". The first page states the period's corrections.
// After the last row the totals and a line for the signature, then pages with
// the subtotals per month and day and the purchases. A trip's note (an
// odometer reading set before it) and each of its corrections (the original
// value struck through, the new one, when, who and why) have lines of their own
// below it. The font (DejaVu Sans) is embedded, so the Slovak
// letters print wherever the file is opened. Texts are Slovak. With maps,
// a page for each day's map follows the rows.
#include <string>

#include "journal/journal.h"
#include "journal/journal_maps.h"

namespace tripdesk::journal {

// Writes the PDF atomically (the missing folders of `path` created); throws
// IoError and leaves an older file as it was.
void write_journal_pdf(const std::string& path, const Journal& journal, JournalMaps* maps = nullptr);

// Rows that fit one page, and the pages the rows of a journal of `rows` rows
// take (the summary pages come after them). A trip takes one row, one more
// for its note (an odometer reading set before it) and one for each of its
// corrections: journal_pdf_row_count.
int journal_pdf_rows_per_page();
int journal_pdf_page_count(size_t rows);
size_t journal_pdf_row_count(const Journal& journal);

}  // namespace tripdesk::journal
