// `tripdesk export gpx CARD --from D --to D [-o FILE]`: the selected days'
// trips as a GPX document, the same bytes the program writes, typed and
// described by the journal's entries.
#include <filesystem>

#include "cli/cli_selection_command.h"
#include "cli/cli_store.h"
#include "cli/export_kinds.h"
#include "export/gpx/gpx_settings.h"

namespace tripdesk::cli {

int run_export_gpx(const GlobalOptions& global, std::vector<std::string> args) {
    return run_selection_export(global, std::move(args), OutputOption::taken, [](SelectionCommand& c) {
        gpx::GpxExportOptions o = gpx::gpx_export_settings(c.s());
        o.drive_folder = c.selection.card_folder;
        for (const app::GridRow& row : c.selection.rows()) o.day_files.push_back(row.file);
        o.vehicle_label = c.selection.vehicle_label;
        o.period = c.selection.name_without_vehicle;
        o.output_path = c.output_file(gpx::gpx_output_folder(c.s()), ".GPX");

        // Without a database nobody entered anything: none is made for it.
        if (std::filesystem::exists(database_path(c.settings))) {
            store::Store store = open_store(c.settings);
            const auto date = [](const app::GridRow& r) {
                return CalendarDate{std::chrono::year(r.year), std::chrono::month(static_cast<unsigned>(r.month)),
                                    std::chrono::day(static_cast<unsigned>(r.day))};
            };
            o.journal_entries = gpx::journal_entries(store, database_path(c.settings), o.vehicle_label,
                                                     date(c.selection.rows().front()),
                                                     date(c.selection.rows().back()));
        }
        return print_and_copy(c, mail::ExportCopy::gpx, gpx::export_gpx(o, c.progress).path);
    });
}

}  // namespace tripdesk::cli
