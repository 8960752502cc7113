/*
 * Rereads one card's day files only for the days the ledger has trip starts for, and rebuilds
 * those days' trips from the file bytes and those starts. The function returns the number of files
 * reread.
 */
#include "fleet/regrouped_days.h"

#include "common/file_system.h"
#include "common/paths.h"
#include "store/trip_regrouping.h"

namespace tripdesk::fleet {

int apply_regroupings(store::Database& db, const FleetCard& card, std::vector<CardDay>& days,
                      const track::DayFileOptions& options) {
    if (days.empty()) return 0;
    // One ledger query covers the first day to the last, which relies on days being in date order.
    const store::TripStarts starts = store::trip_starts(db, card.label, days.front().date, days.back().date);
    const std::string folder = with_trailing_slash(card.folder);
    int read = 0;
    // One buffer is reused for every file that is read.
    std::string bytes;
    for (CardDay& day : days) {
        const auto found = starts.find(day.date);
        // Days without ledger starts keep their indexed trips and are not read.
        if (found == starts.end()) continue;
        read_whole_file_into(folder + day.file_name, bytes);  // the name as the card lists it
        day.summary.trips = day_trips(bytes, options, found->second);
        ++read;
    }
    return read;
}

}  // namespace tripdesk::fleet
