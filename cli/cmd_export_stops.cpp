// `tripdesk export stops CARD --from D --to D [-o FILE]`: the stop list of
// the selection with addresses from reverse geocoding.
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "cli/cli_selection_command.h"
#include "cli/export_kinds.h"
#include "export/stops/stop_list_settings.h"
#include "geo/configured_lookup.h"

namespace tripdesk::cli {

int run_export_stops(const GlobalOptions& global, std::vector<std::string> args) {
    return run_selection_export(global, std::move(args), OutputOption::taken, [](SelectionCommand& c) {
        const std::string output =
            std::filesystem::absolute(c.output_file(c.s().frm_setexp.OutputDirHTML, ".CSV")).lexically_normal().string();

        std::vector<stops::StopListRow> rows;
        for (const app::GridRow& r : c.selection.rows()) rows.push_back({r.date, r.file});
        geo::ConfiguredLookup addresses(c.s(), c.settings.data_folder, c.progress, std::chrono::system_clock::now());
        for (const std::string& notice : addresses.notices()) std::fprintf(stderr, "%s\n", notice.c_str());
        // A file or day-file error reaches main(), which prints it (exit status 1).
        const geo::LookupTally tally = stops::write_stop_list(output, c.selection.vehicle_label, c.selection.card_folder,
                                                              rows, stops::stop_list_options(c.s()), addresses, c.progress);
        std::printf("%s\n", output.c_str());
        // The file is complete; addresses that are missing make the run fail.
        if (!tally.any_failed()) return kOk;
        std::fprintf(stderr, "%s\n", stops::failed_lookups_text(tally).slovak().c_str());
        return kFailed;
    });
}

}  // namespace tripdesk::cli
