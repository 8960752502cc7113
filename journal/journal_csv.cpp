#include "journal/journal_csv.h"

#include "common/atomic_file.h"
#include "common/file_system.h"
#include "common/csv_text.h"
#include "journal/journal_cells.h"

namespace tripdesk::journal {

namespace {

// The columns whose cells are free text (quoted and made formula-safe).
bool is_text_column(int column) {
    switch (static_cast<Column>(column)) {
        case Column::from:
        case Column::to:
        case Column::purpose:
        case Column::driver:
        case Column::kind:
            return true;
        default:
            return false;
    }
}

}  // namespace

std::string journal_csv_text(const Journal& journal, const CsvOptions& options) {
    CellFormat format;
    format.date_separator = options.date_separator;
    format.decimal_separator = options.decimal_separator;

    std::string out;
    for (int c = 0; c < kColumnCount; ++c) {
        if (c > 0) out += ';';
        out += "\"" + std::string(kSlovakColumnTitles[static_cast<size_t>(c)]) + "\"";
    }
    out += ";\"" + std::string(kSlovakNoteColumnTitle) + "\"\r\n";
    for (const JournalTrip& trip : journal.trips) {
        const auto cells = row_cells(trip, format);
        for (int c = 0; c < kColumnCount; ++c) {
            if (c > 0) out += ';';
            const std::string& cell = cells[static_cast<size_t>(c)];
            out += is_text_column(c) ? "\"" + csv_safe_text(cell) + "\"" : cell;
        }
        out += ";\"" + csv_safe_text(note_cell(trip, format)) + "\"\r\n";
    }
    return out;
}

void write_journal_csv(const std::string& path, const Journal& journal, const CsvOptions& options) {
    create_parent_folder(path);
    write_file_atomically(path, journal_csv_text(journal, options));
}

}  // namespace tripdesk::journal
