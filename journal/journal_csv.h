#pragma once
// The journal as a CSV file for a spreadsheet, the electronic trip record:
// the vehicle and company block (label;value lines), an empty line, the
// record's Slovak headings (kRecordHeadings) and "Poznámka", one row per
// trip (its corrections with the original values in "Opravy", an odometer
// reading set before it in "Poznámka"), then the totals and, when the
// period has any, its purchases with their totals. ";" between cells, CR LF
// after each row, UTF-8. Texts are quoted and cannot start a formula;
// numbers and dates follow CisloDel and DatumDel.
#include <string>

#include "journal/journal.h"

namespace tripdesk::journal {

struct CsvOptions {
    std::string date_separator = "/";     // DatumDel
    std::string decimal_separator = ".";  // CisloDel: its first character counts
};

// The file's whole text.
std::string journal_csv_text(const Journal& journal, const CsvOptions& options);

// Writes it atomically (the missing folders of `path` created); throws
// IoError and leaves an older file as it was.
void write_journal_csv(const std::string& path, const Journal& journal, const CsvOptions& options);

}  // namespace tripdesk::journal
