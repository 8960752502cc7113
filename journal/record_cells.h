#pragma once
// The electronic trip record: the columns the CSV and XLSX files carry, in
// this order and with these Slovak headings, the vehicle and company block
// above them, and the texts of the cells that are no plain number.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "journal/journal.h"
#include "journal/journal_cells.h"

namespace tripdesk::journal {

enum class RecordColumn {
    seq, date, start, end, driver, purpose, partner, from, to, km, odometer_start, odometer_end, category, corrections
};
constexpr int kRecordColumnCount = 14;

inline constexpr std::array<const char*, kRecordColumnCount> kRecordHeadings = {
    "Poradové číslo", "Dátum", "Čas začatia", "Čas skončenia", "Vodič", "Účel jazdy", "Obchodný partner",
    "Miesto začatia", "Miesto skončenia", "Km", "Stav počítadla pred jazdou", "Stav počítadla po jazde",
    "Druh jazdy", "Opravy"};

// "služobná", "súkromná", "cesta do práce".
std::string category_word(store::TripCategory category);

// The trip's corrections, oldest first, each with the original value, its
// date, user and reason: "účel: „Porada“ → „Porada v Nitre“ (2026-12-14
// 09:10:00, jan: preklep)"; "; " between them; empty without any.
std::string corrections_cell(const JournalTrip& trip);
// One correction as corrections_cell writes it.
std::string correction_text(const JournalTrip& trip, const TripCorrection& correction);

// The vehicle and company block: (label, value) lines, Slovak; the period's dates as `format` writes them.
std::vector<std::pair<std::string, std::string>> record_header(const Journal& journal, const CellFormat& format = {});

}  // namespace tripdesk::journal
