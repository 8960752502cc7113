/*
 * Renders each fleet table as a title line, a heading line and its rows, all with CRLF ends and an
 * empty line after each table. write_fleet_csv creates the parent folder and writes the text
 * atomically.
 */
#include "common/atomic_file.h"
#include "common/csv_text.h"
#include "common/file_system.h"
#include "fleet/fleet_files.h"
#include "fleet/fleet_tables.h"

namespace tripdesk::fleet {

std::string fleet_csv_text(const FleetReport& report, const std::string& decimal_separator) {
    std::string out;
    for (const FleetTable& table : fleet_tables(report)) {
        out += "\"" + csv_safe_text(table.title->slovak) + "\"\r\n";
        for (size_t c = 0; c < table.headings.size(); ++c) out += std::string(c ? ";\"" : "\"") + table.headings[c]->slovak + "\"";
        out += "\r\n";
        for (const auto& row : table.rows) {
            for (size_t c = 0; c < row.size(); ++c) {
                if (c) out += ';';
                const FleetCell& cell = row[c];
                // Numbers go unquoted, with the cell's decimals and the chosen separator. Texts
                // are quoted after csv_safe_text.
                out += cell.number ? csv_decimal(*cell.number, cell.decimals, decimal_separator)
                                   : "\"" + csv_safe_text(cell.text.slovak()) + "\"";
            }
            out += "\r\n";
        }
        out += "\r\n";
    }
    return out;
}

void write_fleet_csv(const std::string& path, const FleetReport& report, const std::string& decimal_separator) {
    // The folder must exist before the atomic write can place its file.
    create_parent_folder(path);
    write_file_atomically(path, fleet_csv_text(report, decimal_separator));
}

}  // namespace tripdesk::fleet
