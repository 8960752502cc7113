#include "journal/ledger_notices.h"

#include "common/fill_in.h"
#include "journal/journal_cells.h"

namespace tripdesk::journal {

std::vector<std::string> ledger_notices(const Journal& journal, const LedgerNoticeTexts& texts) {
    std::vector<std::string> notices;
    if (!journal.ledger_not_saved.empty()) notices.push_back(fill_in(texts.not_saved, {journal.ledger_not_saved}));
    std::string late;
    for (const size_t i : journal.numbered_late) {
        const JournalTrip& trip = journal.trips.at(i);
        if (!trip.seq) continue;
        if (!late.empty()) late += ", ";
        late += fill_in(texts.numbered_trip, {std::to_string(*trip.seq), date_cell(trip.date, {})});
    }
    if (!late.empty()) notices.push_back(fill_in(texts.numbered_late, {late}));
    return notices;
}

}  // namespace tripdesk::journal
