// `tripdesk export html CARD --from D --to D [--window HH:MM:SS-HH:MM:SS]`:
// the HTML map export of the selected days, one page per day file written
// by the program's converter. Prints the pages; opens nothing.
#include <algorithm>
#include <cstdio>

#include "app/languages.h"
#include "cli/cli_selection_command.h"
#include "cli/export_kinds.h"
#include "common/file_system.h"
#include "common/installed_files.h"
#include "export/html/html_export.h"
#include "export/html/html_export_settings.h"
#include "export/html/html_process_starter.h"
#include "export/mail/email_delivery.h"

namespace tripdesk::cli {
namespace {

// True only for exactly eight characters with ':' at positions 2 and 5 and a digit at every other
// position: "07:30:00" passes and "7:30:00" fails.
bool is_clock_text(const std::string& t) {
    if (t.size() != 8 || t[2] != ':' || t[5] != ':') return false;
    for (const size_t i : {0, 1, 3, 4, 6, 7}) {
        if (t[i] < '0' || t[i] > '9') return false;
    }
    return true;
}

// "HH:MM:SS-HH:MM:SS" as the time-window dialog passes it; the whole day
// without the option.
html::TimeWindow parse_window(const std::string& text) {
    // With no --window, take_option yields empty text, and the default window is returned.
    if (text.empty()) return {};
    const size_t dash = text.find('-');
    // The text is split at its first '-'. Without a dash the end is empty and fails the check
    // below. "08:00:00-17:30:00" gives start "08:00:00" and end "17:30:00".
    const html::TimeWindow window{text.substr(0, dash), dash == std::string::npos ? std::string() : text.substr(dash + 1)};
    if (!is_clock_text(window.start) || !is_clock_text(window.end))
        throw UsageError{"--window needs HH:MM:SS-HH:MM:SS, not \"" + text + "\""};
    return window;
}

}  // namespace

int run_export_html(const GlobalOptions& global, std::vector<std::string> args) {
    // --window is removed and parsed before the selection is read, so a malformed window is a
    // usage error before any card is touched.
    const html::TimeWindow window = parse_window(take_option(args, "--window"));
    return run_selection_export(global, std::move(args), OutputOption::none, [&window](SelectionCommand& c) {
        html::HtmlExportJob job;
        job.files = installed_files();
        job.drive_folder = c.selection.card_folder;
        job.vehicle_label = c.selection.vehicle_label;
        for (const app::GridRow& row : c.selection.rows()) job.day_files.push_back(row.file);
        job.window = window;
        job.settings = html::html_export_settings(c.s());

        html::SpawnProcessStarter starter;
        int status = kOk;
        // If sending the pages this callback receives fails, status becomes kFailed. The page
        // check below still runs.
        html::HtmlExportServices services{starter, nullptr, [&](const std::vector<std::string>& pages) {
                                        if (!mail::send_html_pages(c.mail_settings(), c.mail_context(), pages,
                                                                   c.progress)
                                                 .ok())
                                            status = kFailed;
                                    }};
        const html::HtmlExportResult result = html::GenerujHTML(job, c.progress, services);
        // Both early outcomes print their message and return status 1 before any page is printed.
        if (result.outcome == html::HtmlExportOutcome::NothingSelected) {
            std::fprintf(stderr, "%s\n", html::kNoHtmlDaysText.slovak);
            return kFailed;
        }
        if (result.outcome == html::HtmlExportOutcome::MissingFile) {
            std::fprintf(stderr, "%s\n", app::missing_program_file_text(result.missing_file, app::kSlovak).c_str());
            return kFailed;
        }
        // A page counts only if it is absent from result.failed and exists on disk. Every other
        // page is reported on stderr and makes the status 1, but the remaining pages are still
        // checked and printed.
        for (const std::string& page : result.pages) {
            const bool converted = std::find(result.failed.begin(), result.failed.end(), page) == result.failed.end();
            if (converted && is_file(page)) {
                std::printf("%s\n", page.c_str());
            } else {
                std::fprintf(stderr, "tripdesk: the converter wrote no page %s\n", page.c_str());
                status = kFailed;
            }
        }
        return status;
    });
}

}  // namespace tripdesk::cli
