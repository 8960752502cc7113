/*
 * Writes an analysis' records to disk as a semicolon-separated list or a fixed-width text list,
 * and proposes a name for the save. csv_text and txt_text build the whole text in memory with CRLF
 * line ends. save_csv and save_txt write that text with write_file_atomically to the chosen path
 * with the ".CSV" extension, and return that path.
 */
#include "analysis/record_save.h"

#include "common/atomic_file.h"
#include "common/c_format.h"
#include "common/file_extension.h"

#include <algorithm>

namespace tripdesk::analysis {

namespace {

// Only the first character of a separator setting counts; an empty setting
// keeps the program's own separator.
char first_or(const std::string& setting, char fallback) { return setting.empty() ? fallback : setting.front(); }

// "DD/MM/YY" becomes "DD" sep "MM" sep "20YY".
std::string csv_date(const std::string& date, char separator) {
    // Example: "05/03/24" with '-' gives "05-03-2024". The century is always written as 20.
    return date.substr(0, 2) + separator + date.substr(3, 2) + separator + "20" + date.substr(6);
}

}  // namespace

std::string with_csv_extension(const std::string& name) {
    return with_extension(name, ".CSV");
}

std::string proposed_save_name(const std::string& vehicle_label, const std::string& day_file_name) {
    // Only the first six characters of the day file name are kept, so "120324.GPS" with label L
    // gives "det_L_120324.CSV".
    return "det_" + vehicle_label + "_" + day_file_name.substr(0, 6) + ".CSV";
}

std::string csv_text(const RecordAnalysis& a, const std::string& datum_del) {
    const char separator = first_or(datum_del, '/');
    std::string text;
    for (size_t i = 0; i < a.records.size(); ++i) {
        RowCells cells = row_cells(a.records[i], static_cast<int>(i));
        // The date cell is rewritten with the chosen separator before joining; the other cells
        // stay as the grid shows them.
        cells[1] = csv_date(cells[1], separator);
        for (int c = 0; c < kColumnCount - 1; ++c) {  // the driver key column is not saved
            if (c > 0) text += ';';
            text += cells[c];
        }
        text += "\r\n";
    }
    return text;
}

std::string txt_text(const RecordAnalysis& a, const std::string& cislo_del) {
    const char separator = first_or(cislo_del, '.');
    std::string text;
    for (const auto& r : a.records) {
        std::string line = c_format("%10.6f %10.6f %3d %3d %3d %5d", static_cast<double>(r.Alt),
                                    static_cast<double>(r.Lon), r.Crs, r.Tag, r.Sats, r.Speed);
        // Every dot in the line becomes the separator, decimal points included, so a ',' setting
        // writes "12,500000".
        std::replace(line.begin(), line.end(), '.', separator);
        text += line + "\r\n";
    }
    return text;
}

std::string save_csv(const std::string& path, const RecordAnalysis& a, const std::string& datum_del) {
    const std::string target = with_csv_extension(path);
    write_file_atomically(target, csv_text(a, datum_del));
    return target;
}

std::string save_txt(const std::string& path, const RecordAnalysis& a, const std::string& cislo_del) {
    const std::string target = with_csv_extension(path);
    write_file_atomically(target, txt_text(a, cislo_del));
    return target;
}

}  // namespace tripdesk::analysis
