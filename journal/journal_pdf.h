#pragma once
// The journal printed as a PDF file (cairo with pango): A4 landscape, on
// every page a header with the vehicle and the period (and, while a recovery
// of the database is not acknowledged, a mark that entries may miss), the rows in the
// window's columns and "strana N z M"; after the last row the totals and a
// line for the signature. A trip with a note has it on a line of its own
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

// Rows that fit one page, and the pages a journal of `rows` rows takes. A
// trip takes one row, and one more for its note (an odometer reading set
// before it): journal_pdf_row_count.
int journal_pdf_rows_per_page();
int journal_pdf_page_count(size_t rows);
size_t journal_pdf_row_count(const Journal& journal);

}  // namespace tripdesk::journal
