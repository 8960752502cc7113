/*
 * Gathers the ledger notices in a fixed order: first the database's message when new trips were
 * not saved, then the trips numbered late. The list of late trips is built from nested pair texts,
 * so a translation formats only "a, b" and "number (date)".
 */
#include "journal/ledger_notices.h"

#include "journal/journal_cells.h"

namespace tripdesk::journal {

namespace {

// The trips numbered late as one part: "č. 2 (15/03/2009), č. 3 (15/03/2009)".
Text late_trips(const Journal& journal, const std::vector<size_t>& late) {
    const auto trip_text = [&](size_t i) {
        const JournalTrip& trip = journal.trips.at(i);
        return Text(kNumberedTripText, std::to_string(*trip.seq), date_cell(trip.date, {}));
    };
    // Precondition: `late` is not empty, because back() is called on it. ledger_notices calls this
    // only then. The loop starts from the last trip and wraps each earlier one in front: for a, b,
    // c it builds (a, (b, c)).
    Text list = trip_text(late.back());
    for (size_t k = late.size() - 1; k-- > 0;) list = Text(kListPairText, trip_text(late[k]), std::move(list));
    return list;
}

}  // namespace

std::vector<Text> ledger_notices(const Journal& journal) {
    std::vector<Text> notices;
    if (!journal.ledger_not_saved.empty()) notices.emplace_back(kLedgerNotSavedText, journal.ledger_not_saved);
    std::vector<size_t> late;
    // Only late trips that have a sequence number are listed, because trip_text dereferences seq.
    for (const size_t i : journal.numbered_late)
        if (journal.trips.at(i).seq) late.push_back(i);
    if (!late.empty()) notices.emplace_back(kNumberedLateText, late_trips(journal, late));
    return notices;
}

}  // namespace tripdesk::journal
