#pragma once
// The GPX export: the selected day files as one GPX 1.1 document, one track
// per trip (track/trips.h) with the trip's fixes as track points
// (track/track_points.h). Private trips are kept and typed "private" unless
// the options leave them out. Trips without points are left out.
#include <cstdint>
#include <string>
#include <vector>

#include "common/progress.h"
#include "track/day_file.h"

namespace tripdesk::gpx {

struct GpxExportOptions {
    std::string drive_folder;
    std::vector<std::string> day_files;  // "DDMMYY.GPS" as listed, in grid order
    std::string vehicle_label;  // the metadata's name
    std::string period;         // the metadata's description: the selection's period
    std::string output_path;    // chosen name; ".GPX" is appended when missing
    bool skip_private = false;  // `GpxSkipPrivate`: leave private trips out
    track::DayFileOptions day_file;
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
