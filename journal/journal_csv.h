#pragma once
// The journal as a CSV file for a spreadsheet: a header row with the
// window's column titles in Slovak and "Poznámka", then one row per trip in
// the window's column order with its note (an odometer reading set before it); ";" between cells, CR LF after each row, UTF-8. Texts are
// quoted and cannot start a formula; numbers and dates follow CisloDel and
// DatumDel.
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
