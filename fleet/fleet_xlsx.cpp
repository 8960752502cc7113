/*
 * Writes the fleet report as a spreadsheet with one sheet per table, named by the table's Slovak
 * title. Number cells are written as numbers with a format; all other cells are written as their
 * Slovak text.
 */
#include "common/file_system.h"
#include "common/xlsx_book.h"
#include "fleet/fleet_files.h"
#include "fleet/fleet_tables.h"

namespace tripdesk::fleet {

void write_fleet_xlsx(const std::string& path, const FleetReport& report) {
    std::vector<XlsxSheet> sheets;
    for (const FleetTable& table : fleet_tables(report)) {
        XlsxSheet& sheet = sheets.emplace_back();
        sheet.name = table.title->slovak;
        for (const TextId* heading : table.headings) sheet.headings.push_back(heading->slovak);
        sheet.column_widths = table.widths;
        for (const auto& row : table.rows) {
            auto& cells = sheet.rows.emplace_back();
            for (const FleetCell& cell : row) {
                XlsxCell& out = cells.emplace_back();
                if (cell.number) {
                    out.value = *cell.number;
                    // Any nonzero decimals count, including 1, get the two-decimal format.
                    out.number_format = cell.decimals ? "0.00" : "0";
                } else {
                    out.value = cell.text.slovak();
                }
            }
        }
    }
    // The file's folder is created before the book is written.
    create_parent_folder(path);
    write_xlsx(path, sheets);
}

}  // namespace tripdesk::fleet
