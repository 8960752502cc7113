#pragma once
// The index of day-file summaries: per vehicle and day file, a summary made
// from the file (its content is the fleet overview's business) with the
// file's size and modification time and the options it was made with. A
// stored summary whose stamp and options still match stands for the file,
// so a second report reads no unchanged day file. Like the geocoding cache,
// everything here can be made again from the day files.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "store/database.h"

namespace tripdesk::store {

struct DayFileStamp {
    int64_t size = 0;
    int64_t modified_ns = 0;  // since 1970
    bool operator==(const DayFileStamp&) const = default;
};

struct StoredDaySummary {
    DayFileStamp stamp;
    std::string options;  // the options it was made with, as the maker writes them
    std::string summary;  // the maker's bytes
};

// The vehicle's stored summaries by file name.
std::map<std::string, StoredDaySummary> day_summaries(Database& db, std::string_view vehicle);

struct DaySummaryUpdate {
    std::map<std::string, StoredDaySummary> changed;  // stored, replacing the file's earlier summary
    std::vector<std::string> gone;                    // files no longer on the card: their rows removed
};

// One transaction.
void update_day_summaries(Database& db, std::string_view vehicle, const DaySummaryUpdate& update);

}  // namespace tripdesk::store
