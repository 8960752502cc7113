#pragma once
// Spreadsheets (XLSX) through libxlsxwriter: sheets of rows below a row of
// headings (bold, frozen), optionally with a block of rows above them (a
// title block, its first column bold), cells of text or number, each number
// with its display format (a date is a number of days since 30 December 1899
// shown with a date format). The file is written beside the target and renamed over
// it once complete, as every output. A library of its own (tripdesk_xlsx), so
// only what writes spreadsheets links libxlsxwriter.
#include <string>
#include <variant>
#include <vector>

namespace tripdesk {

struct XlsxCell {
    std::variant<std::monostate, std::string, double> value;  // monostate: an empty cell
    const char* number_format = "0.00";  // Excel's format code, for numbers
};

struct XlsxSheet {
    std::string name;  // at most 31 characters, none of []:*?/\ (checked by the library)
    std::vector<std::vector<XlsxCell>> above;  // rows before the headings
    std::vector<std::string> headings;
    std::vector<std::vector<XlsxCell>> rows;
    std::vector<double> column_widths;  // in characters; missing columns keep the default
};

// Throws IoError naming the file when it cannot be written.
void write_xlsx(const std::string& path, const std::vector<XlsxSheet>& sheets);

}  // namespace tripdesk
