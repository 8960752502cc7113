#pragma once
// The GPX export: the selected day files as one GPX 1.1 document, one track
// per trip (track/trips.h) with the trip's fixes as track points
// (track/track_points.h). Private trips are kept and typed "private" unless
// the options leave them out. Trips without points are left out.
//
// A trip's flag and purpose are the journal's: the user's correction of the
// flag and the purpose stored for the trip (store/annotations.h, applied as
// the journal applies them) type it and fill its <desc>. Trips the user
// merged or split (store/trip_regrouping.h) are tracks as the journal lists them. Track names give
// the local time of the first point in the journal's time zone with the
// zone's offset.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/progress.h"
#include "common/time_zone.h"
#include "store/annotations.h"
#include "store/trip_regrouping.h"
#include "track/day_file.h"

namespace tripdesk::gpx {

// The progress panel's title and the status text at the end.
inline constexpr TextId kGpxExportTitle{"ttl_gpx", "Export záznamov do GPX ..."};
inline constexpr TextId kGpxExportDoneText{"bar_gpx_done", " - exportovanie záznamov do GPX dokončené ..."};

// The vehicle's journal entries for the selected days.
struct GpxJournalEntries {
    std::map<store::TripPlace, store::TripAnnotation> values;  // by (day file date, record number)
    store::TripStarts trip_starts;                             // the days' merges and splits
};

struct GpxExportOptions {
    std::string drive_folder;
    std::vector<std::string> day_files;  // "DDMMYY.GPS" as listed, in grid order
    std::string vehicle_label;  // the metadata's name
    std::string period;         // the metadata's description: the selection's period
    std::string output_path;    // chosen name; ".GPX" is appended when missing
    bool skip_private = false;  // `GpxSkipPrivate`: leave private trips out (by the corrected flag)
    track::DayFileOptions day_file;
    TimeZone zone = TimeZone::utc();  // `JournalTimeZone`: of the track names
    // None: every trip as recorded.
    GpxJournalEntries journal_entries;
};

struct GpxExportResult {
    std::string path;
    int tracks = 0;
    int64_t points = 0;
};

std::string with_gpx_extension(const std::string& name);

// Writes the document atomically (the missing folders of its path created),
// a day at a time, so memory does not grow
// with the number of days; throws IoError.
GpxExportResult export_gpx(const GpxExportOptions& options, Progress& progress);

}  // namespace tripdesk::gpx
