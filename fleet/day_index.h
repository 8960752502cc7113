#pragma once
// The summaries of a card's day files through the database's index: a file
// whose size, modification time and reading options match its stored summary
// is not read; the others are read, summarised and stored (one transaction a
// card), and the rows of files gone from the card are removed.
#include <string>
#include <vector>

#include "common/iso_date.h"
#include "common/progress.h"
#include "fleet/day_summary.h"
#include "fleet/fleet_cards.h"
#include "store/database.h"
#include "track/day_file_names.h"

namespace tripdesk::fleet {

struct CardDay {
    CalendarDate date;      // the date its name gives
    std::string file_name;  // as it is in the card's folder
    DaySummary summary;
};

struct IndexUse {
    int files_read = 0;     // read from the card
    int files_indexed = 0;  // taken from the index
    std::string not_saved;  // why new summaries were not stored; empty when they were
};

struct SummaryOptions {
    track::DayFileOptions day_file;
    SpeedingRule speeding;
};

// The summaries of the card's day files (`listed`: every day file of its
// folder, as track::list_day_files gives them) dated from `from` to `to`, in
// date order; files whose names give no calendar date are passed over. One
// progress step a file. Throws IoError when a day file cannot be read,
// SqliteError when the index cannot be read; an index that cannot be written
// is noted in `use`, never an error.
std::vector<CardDay> card_day_summaries(store::Database& db, const FleetCard& card,
                                        const std::vector<track::DayFileName>& listed, const CalendarDate& from,
                                        const CalendarDate& to, const SummaryOptions& options, Progress& progress,
                                        IndexUse& use);

// How many of the listed day files are dated from `from` to `to`, for the
// progress maximum.
int card_day_count(const std::vector<track::DayFileName>& listed, const CalendarDate& from, const CalendarDate& to);

}  // namespace tripdesk::fleet
