#pragma once
// The journal's maps: one map of each selected day's trips, drawn by the
// program's map renderer on a page of its own after the journal's rows.
#include <string>
#include <vector>

#include "common/progress.h"
#include "journal/journal.h"
#include "map/map_tracks.h"
#include "map/tile_images.h"
#include "map/tile_source.h"

namespace tripdesk::journal {

struct JournalDayMap {
    CalendarDate date;
    map::MapTracks tracks;  // holds a position
};

struct JournalMaps {
    std::vector<JournalDayMap> days;  // in card order
    map::TileSource* tiles = nullptr;  // none: the coordinate grid; its credit is printed
    map::TileImages images;
    // Pumped before each day's map and after the last: a cancelled job stops
    // there, before the file is kept. None: the maps are drawn to the end.
    Progress* progress = nullptr;
};

// The maps of the card days (folder ends with "/"); days without a valid
// position get none. Throws IoError when a day file cannot be read.
std::vector<JournalDayMap> journal_day_maps(const std::string& folder, const std::vector<CardDay>& days,
                                            const map::MapTrackOptions& options, Progress& progress);

}  // namespace tripdesk::journal
