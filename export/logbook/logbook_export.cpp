/*
 * Runs one logbook export. The output name gets its .TXT ending, its folder is created and cleared
 * of leftovers, and a skipped clean-up is shown for 400 ms. Each selected day file is then read
 * from the drive folder, turned into lines by a single LogbookWalker and appended to an
 * AtomicFile. Only the final commit replaces the target, so an exception before it leaves the
 * target unchanged.
 */
#include "export/logbook/logbook_export.h"

#include "common/atomic_file.h"
#include "common/file_extension.h"
#include "common/file_system.h"
#include "common/pause_after_output.h"
#include "export/logbook/logbook_walker.h"
#include "track/day_file_walk.h"
#include "track/logbook_line.h"

#include <filesystem>

namespace tripdesk::logbook {

std::string with_txt_extension(const std::string& name) {
    return with_extension(name, ".TXT");
}

LogbookExportResult export_logbook(const LogbookExportOptions& o, Progress& progress) {
    LogbookExportResult result;
    result.path = with_txt_extension(o.output_path);
    result.selection_name = o.selection_name;

    const std::string folder = std::filesystem::path(result.path).parent_path().string();
    create_folders(folder);
    // A bare file name has an empty parent, so the clean-up then runs in the working folder ".";
    // the status text still gets the empty name.
    result.cleanup = clean_logbook_leftovers(folder.empty() ? "." : folder, o.drive_folder);
    if (const auto skipped = cleanup_status_text(result.cleanup, folder)) {
        progress.status(*skipped);
        progress.pause(400);
    }

    progress.title(kLogbookExportTitle);
    progress.maximum(static_cast<int>(o.day_files.size()));

    AtomicFile out(result.path);
    out.write(o.vehicle_label + "\r\n" + kHeaderConstant + "\r\n");

    LogbookWalker walker(LogbookRules{o.resolution_m, o.ignore_sluz, o.ignore_krat, o.day_file});
    track::DayFileWalk day_files(o.drive_folder, progress);
    std::string lines;
    for (const auto& name : o.day_files) {
        const std::string_view bytes = day_files.read(name);
        // The buffer is reused for every day file, and the walker only appends to it.
        lines.clear();
        walker.add_day_file(bytes, name, lines);
        out.write(lines);
    }
    out.commit();
    result.lines = walker.lines_written();

    progress.status(kLogbookExportDoneText);
    // The bar is set to its maximum, one step per selected day file, whatever the walk reported
    // along the way.
    progress.position(static_cast<int>(o.day_files.size()));
    pause_after_output(progress, 400);
    return result;
}

}  // namespace tripdesk::logbook
