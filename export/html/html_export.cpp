#include "export/html/html_export.h"

#include <algorithm>

#include "common/file_system.h"
#include "common/paths.h"
#include "common/progress.h"
#include "export/html/html_opener.h"
#include "export/html/html_process_starter.h"
#include "settings/safe_name.h"
#include "track/day_file_walk.h"
#include "track/path_lookup.h"

namespace tripdesk::html {

namespace {

std::string without_trailing_separators(std::string path) {
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    return path;
}

bool only_blanks(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

std::string html_page_path(const std::string& output_dir, const std::string& vehicle_label,
                           const std::string& day_file) {
    return without_trailing_separators(output_dir) + "/" + app::safe_name(vehicle_label) + "_" +
           day_file.substr(0, 6) + ".html";
}

std::vector<std::string> converter_arguments(const HtmlExportJob& job, const std::string& day_file) {
    const HtmlExportSettings& s = job.settings;
    std::vector<std::string> args{
        job.files.converter,
        track::resolve_ignoring_case(job.drive_folder, day_file),
        job.vehicle_label,
        html_page_path(s.output_dir, job.vehicle_label, day_file),
        std::to_string(s.resolution_m * 10),
        std::to_string(s.min_stop_s),
        std::to_string(s.time_off_mrp),
        job.window.start,
        job.window.end,
        only_blanks(s.gmaps_key) ? std::string("???") : s.gmaps_key,
    };
    if (s.force20byte) args.emplace_back("20BYTE");
    args.push_back(app::effective_map_tiles(s.map_tiles));
    args.push_back(s.map_tiles_attribution);
    args.push_back(s.map_tiles_key);
    return args;
}

HtmlExportResult GenerujHTML(const HtmlExportJob& job, Progress& progress, HtmlExportServices& services) {
    create_folders(job.settings.output_dir);
    HtmlExportResult result;
    if (job.day_files.empty()) return result;
    // A converter that cannot run would fail every page without a word; the
    // pages need Leaflet's files unless they use Google's map.
    if (const auto missing = missing_map_file(job.files, only_blanks(job.settings.gmaps_key))) {
        result.outcome = HtmlExportOutcome::MissingFile;
        result.missing_file = *missing;
        return result;
    }

    progress.title(kHtmlExportTitle);
    progress.maximum(static_cast<int>(job.day_files.size()));
    progress.position(0);
    track::DayFileWalk day_files(job.drive_folder, progress);
    for (const auto& day_file : job.day_files) {
        day_files.next(day_file);  // the converter reads the file itself
        const std::vector<std::string> args = converter_arguments(job, day_file);
        // A failed run does not stop the export and shows no error: its page
        // is missing, which the e-mail step passes over, or it is an older
        // page of the same name, which the e-mail step must not send as this
        // run's.
        if (services.starter.run_and_wait(args, progress) != 0) result.failed.push_back(args[3]);
        result.pages.push_back(args[3]);
    }
    result.outcome = HtmlExportOutcome::Converted;
    // Said before the e-mail step, whose outcome then stays on the status line.
    progress.status(kHtmlFinishedText);

    if (job.settings.email && services.send_email) {
        std::vector<std::string> converted;
        for (const std::string& page : result.pages)
            if (std::find(result.failed.begin(), result.failed.end(), page) == result.failed.end())
                converted.push_back(page);
        services.send_email(converted);
    }

    progress.step();
    progress.pause(400);
    if (services.opener) {
        if (job.day_files.size() > 1) {
            services.opener->open_folder(without_trailing_separators(job.settings.output_dir));
        } else {
            services.opener->open_page(result.pages.front());
        }
    }
    return result;
}

}  // namespace tripdesk::html
