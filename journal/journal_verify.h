#pragma once
// The check of a journal's seal: the whole ledger's hash chain recomputed
// from its first entry, and the day files the vehicle's trips of a period
// were read from hashed again and compared with what their entries keep.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/text.h"
#include "journal/journal.h"
#include "store/database.h"
#include "store/ledger.h"

namespace tripdesk::journal {

struct DayFileFault {
    std::string file_name;  // as the card names it; the expected name when it is missing
    std::string date;       // YYYY-MM-DD
    int64_t entry = 0;      // the first entry that recorded its content
    bool missing = false;   // gone or shorter than what was read
};

struct JournalSeal {
    store::ChainCheck chain;
    std::optional<DayFileFault> day_file;  // the first day file that changed
    bool intact() const { return !chain.broken_at && !day_file; }
};

// `from`/`to`: the period whose trips' day files are checked (the day files
// of the day before and after too, whose trips may start in it); none: all
// of the vehicle's. Throws SqliteError, IoError when a day file cannot be read.
JournalSeal verify_journal(store::Database& db, const std::string& vehicle, const std::string& card_folder,
                           const std::vector<CardDay>& card_days, const std::optional<CalendarDate>& from,
                           const std::optional<CalendarDate>& to);

// What the command line says: "journal intact: N entries, head HASH" (the
// head's first 16 hex digits), or the first fault found; a fixed form that
// scripts can read.
std::string seal_text(const JournalSeal& seal);

// The same in words for the journal window, in its language.
inline constexpr TextId kSealIntactText{"txt_seal_intact", "História denníka je neporušená: %s záznamov, odtlačok %s"};
inline constexpr TextId kSealEntryChangedText{
    "txt_seal_entry_changed", "História denníka je porušená: záznam %s nezodpovedá svojmu odtlačku (bol zmenený)"};
inline constexpr TextId kSealLinkBrokenText{
    "txt_seal_link_broken",
    "História denníka je porušená: záznam %s nenadväzuje na predchádzajúci (ten bol zmenený alebo odstránený)"};
inline constexpr TextId kSealEntryMissingText{"txt_seal_entry_missing", "História denníka je porušená: záznam %s chýba"};
inline constexpr TextId kSealDayFileChangedText{
    "txt_seal_day_file_changed",
    "História denníka je porušená: denný súbor %s sa zmenil po zápise jeho jázd (záznam %s)"};
inline constexpr TextId kSealDayFileMissingText{
    "txt_seal_day_file_missing",
    "História denníka je porušená: denný súbor %s chýba alebo je kratší ako pri zápise jeho jázd (záznam %s)"};
Text seal_status(const JournalSeal& seal);

}  // namespace tripdesk::journal
