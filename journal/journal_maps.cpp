/*
 * Builds one map per card day. A single DayFileWalk reads the day files in card order while
 * reporting progress against the day count. map::add_day turns each file into tracks. Days whose
 * tracks hold no position are dropped, so the result can be shorter than `days`.
 */
#include "journal/journal_maps.h"

#include "track/day_file_walk.h"

namespace tripdesk::journal {

std::vector<JournalDayMap> journal_day_maps(const std::string& folder, const std::vector<CardDay>& days,
                                            const map::MapTrackOptions& options, Progress& progress) {
    std::vector<JournalDayMap> maps;
    progress.maximum(static_cast<int>(days.size()));
    track::DayFileWalk walk(folder, progress, {.status = &map::kDrawingMapText});
    for (const CardDay& day : days) {
        JournalDayMap m{day.date, {}};
        map::add_day(m.tracks, day.file_name, walk.read(day.file_name), options);
        if (m.tracks.has_position()) maps.push_back(std::move(m));
    }
    return maps;
}

}  // namespace tripdesk::journal
