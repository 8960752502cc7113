#pragma once
// The place search of the record analysis: the name of the logbook program's
// place nearest to a record, from its place map and names file.
#include "common/text.h"
#include "track/day_file.h"

#include <string>

namespace tripdesk::analysis {

inline constexpr TextId kNoTracklogText{"pnl_mesto_no_tracklog", "Error !!! No tracklog loaded ..."};
inline constexpr TextId kSearchingText{"pnl_mesto_searching", "Prehľadávam databázy KJ ..."};
// A catalogue file that is not where the search looked ("%s": the full path looked for).
inline constexpr TextId kPlaceMapMissingText{"place_map_missing",
                                             "Katalóg miest sa nenašiel: hľadaný bol súbor \"%s\"."};
inline constexpr TextId kPlaceNamesMissingText{"place_names_missing",
                                               "Súbor názvov miest sa nenašiel: hľadaný bol súbor \"%s\"."};

// The nearest place's name (trimmed) for the record's position; the logbook
// folder is the parent of `output_dir_kj`. A place map or names file that is
// not there throws IoError with kPlaceMapMissingText or kPlaceNamesMissingText
// and the absolute path looked for; any other read failure throws IoError with
// the system's message.
std::string nearest_place_name(const std::string& output_dir_kj, const track::Tgps_record& record);

}  // namespace tripdesk::analysis
