#pragma once
// The journal as the electronic trip record in an XLSX workbook (written by
// libxlsxwriter): on the sheet "Kniha jázd" the vehicle and company block,
// then the record's headings (kRecordHeadings) in a frozen row and one row
// per trip with real dates, times and numbers; on the sheet "Nákupy" the
// period's purchases. Texts are Slovak.
#include <string>

#include "journal/journal.h"

namespace tripdesk::journal {

// Writes the workbook atomically (the missing folders of `path` created);
// throws IoError and leaves an older file as it was.
void write_journal_xlsx(const std::string& path, const Journal& journal);

}  // namespace tripdesk::journal
