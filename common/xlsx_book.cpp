/*
 * Writes sheets into an XLSX workbook created at the temporary path of an AtomicFile, and commits
 * that file only after the workbook closes without error. One bold format serves the headings and
 * the first column of the rows above them. Number formats are made on first use of each format
 * code and shared by every sheet. Each sheet puts its above rows from row 0 and the headings right
 * after them, freezes everything down to the heading row, then writes the data rows below.
 */
#include "common/xlsx_book.h"

#include <xlsxwriter.h>

#include <map>

#include "common/atomic_file.h"
#include "common/io_error.h"

namespace tripdesk {

namespace {

void check(lxw_error error, const std::string& path) {
    if (error != LXW_NO_ERROR) throw IoError(path + ": " + lxw_strerror(error));
}

}  // namespace

void write_xlsx(const std::string& path, const std::vector<XlsxSheet>& sheets) {
    // The library writes by name: it writes the temporary file the atomic
    // file made, which is then renamed over the target.
    AtomicFile file(path);
    lxw_workbook* book = workbook_new(file.temp_path().c_str());
    if (!book) throw IoError(path + ": " + lxw_strerror(LXW_ERROR_CREATING_XLSX_FILE));
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    std::map<std::string, lxw_format*> number_formats;
    // Caches formats by code, so a code used in thousands of cells adds one format to the
    // workbook; the map key is a std::string built from the code.
    auto number_format = [&](const char* code) {
        auto [it, added] = number_formats.try_emplace(code, nullptr);
        if (added) {
            it->second = workbook_add_format(book);
            format_set_num_format(it->second, code);
        }
        return it->second;
    };
    for (const XlsxSheet& s : sheets) {
        lxw_worksheet* sheet = workbook_add_worksheet(book, s.name.c_str());
        if (!sheet) {
            workbook_close(book);
            throw IoError(path + ": " + s.name);
        }
        for (size_t c = 0; c < s.column_widths.size(); ++c)
            worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), s.column_widths[c], nullptr);
        const auto write_row = [&](lxw_row_t row, const std::vector<XlsxCell>& cells, lxw_format* first_text) {
            for (size_t c = 0; c < cells.size(); ++c) {
                const XlsxCell& cell = cells[c];
                const auto col = static_cast<lxw_col_t>(c);
                // A monostate cell matches neither branch and stays empty; only column 0 gets
                // first_text, which is bold in the title block and none in data rows.
                if (const auto* text = std::get_if<std::string>(&cell.value))
                    worksheet_write_string(sheet, row, col, text->c_str(), c == 0 ? first_text : nullptr);
                else if (const auto* number = std::get_if<double>(&cell.value))
                    worksheet_write_number(sheet, row, col, *number, number_format(cell.number_format));
            }
        };
        for (size_t r = 0; r < s.above.size(); ++r) write_row(static_cast<lxw_row_t>(r), s.above[r], bold);
        const auto heading_row = static_cast<lxw_row_t>(s.above.size());
        for (size_t c = 0; c < s.headings.size(); ++c)
            worksheet_write_string(sheet, heading_row, static_cast<lxw_col_t>(c), s.headings[c].c_str(), bold);
        // With two rows above, the headings sit on row 2 and the freeze at row 3 keeps rows 0 to 2
        // in view while scrolling.
        worksheet_freeze_panes(sheet, heading_row + 1, 0);
        for (size_t r = 0; r < s.rows.size(); ++r)
            write_row(static_cast<lxw_row_t>(heading_row + 1 + r), s.rows[r], nullptr);
    }
    // workbook_close writes the file, so its error is checked before commit renames it over the
    // target; a throw here leaves the file uncommitted.
    check(workbook_close(book), path);
    file.commit();
}

}  // namespace tripdesk
